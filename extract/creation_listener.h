#pragma once

#include <string>

// Told of each change an extraction makes on the disk as the creation record
// notes it, so that a journal above this floor can keep it too. A file is
// told before it is made, and a replaced file's backup before the file moves
// there, so that a kill right after cannot leave either unknown; folders
// once they are made. Called on the extraction worker.
class ICreationListener {
public:
    virtual void FileCreating(const std::wstring& path) = 0;
    virtual void FolderCreated(const std::wstring& path) = 0;
    virtual void FileReplacing(const std::wstring& original, const std::wstring& backup) = 0;

protected:
    ~ICreationListener() = default;
};
