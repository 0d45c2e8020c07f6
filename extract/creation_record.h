#pragma once

#include <mutex>
#include <string>
#include <vector>

// What an extraction added to the disk: files that were not there before it
// and folders it made. A failed install takes back exactly these and leaves
// whatever the user already had in the folder. The extraction worker adds;
// another thread may read once the worker has reported its result.
class CCreationRecord {
public:
    void AddFile(const std::wstring& path);
    // Folders are added in the order they were made, parents first.
    void AddFolder(const std::wstring& path);
    std::vector<std::wstring> Files() const;
    std::vector<std::wstring> Folders() const;

    // Deletes the recorded files, then the recorded folders deepest first,
    // each only when it is empty; failures are passed over.
    void RemoveCreated() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::wstring> files_;
    std::vector<std::wstring> folders_;
};
