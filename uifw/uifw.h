#pragma once

// Everything a page of the installer uses from the UI framework.
#include "uifw/button.h"
#include "uifw/container.h"
#include "uifw/control.h"
#include "uifw/edit.h"
#include "uifw/label.h"
#include "uifw/native_window.h"
#include "uifw/notice.h"
#include "uifw/option.h"
#include "uifw/progress.h"
#include "uifw/resource_source.h"
#include "uifw/rich_edit.h"
#include "uifw/shadow_window.h"
#include "uifw/tab_layout.h"
#include "uifw/window_base.h"
#include "uifw/window_manager.h"
