/*
 * Deletes the two VMware batch files, each only when it can be read, and the packaged setup
 * program from the install folder.
 */
#include "actions/vmware_leftovers.h"

#include <windows.h>

#include <initializer_list>

#include "actions/vmware_files.h"
#include "platform/ansi_text.h"
#include "platform/file_utils.h"

void RemoveVMwareLeftovers(const std::string& installDir) {
    for (const char* batch : {kRemoveVMwareBatch, kSetupVMwareBatch}) {
        const std::string path = installDir + "\\" + batch;
        if (IsFileReadable(path)) DeleteFileW(WidenAnsi(path).c_str());
    }
    DeleteFileInFolder(installDir, kVMwareSetupProgram);
}
