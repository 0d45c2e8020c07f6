#include "pages/ui_installing.h"

void UI_Installing::StartExtraction() {}
