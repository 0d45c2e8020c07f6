/*
 * Unpins a program by making its Quick Launch link again for the unpin, deleting that link before
 * and after.
 */
#include "actions/taskbar_unpin.h"

#include "actions/previous_links.h"
#include "platform/shell_link.h"

void UnpinFromTaskbar(const std::string& program, const std::string& name) {
    RemoveQuickLaunchShortcut(name);
    CreateShellLink(kQuickLaunchLink, program, name, true);
    RemoveQuickLaunchShortcut(name);
}
