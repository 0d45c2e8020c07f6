#pragma once

#include <windows.h>

// Makes the skin package built into the module (resource "ZIP" 129) the UI
// framework's resource source: resource instance, window-shadow class, then
// the package bytes, which stay owned by the module. False when the resource
// is missing, cannot be loaded or is no zip archive.
bool LoadSkinResource(HINSTANCE instance);
