/*
 * Looks for the ZIP resource before anything else. Only when it is found does it set the
 * framework's resource instance, the shadow window class and the skin package, so a missing
 * resource leaves all three untouched.
 */
#include "app/skin_resource.h"

#include "config/resource_ids.h"
#include "uifw/resource_source.h"
#include "uifw/shadow_window.h"

bool LoadSkinResource(HINSTANCE instance) {
    const void* package = nullptr;
    std::size_t length = 0;
    if (!uifw::FindModuleResource(instance, MAKEINTRESOURCEW(IDR_SKIN_ZIP), L"ZIP", package,
                                  length)) {
        return false;
    }
    uifw::SetResourceInstance(instance);
    uifw::CShadowWindow::Initialize(instance);
    return uifw::AttachSkinPackage(package, length);
}
