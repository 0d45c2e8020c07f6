/*
 * Implements the callback that the archive library drives item by item. For each item the library
 * calls GetStream, which reads the item's properties, checks its path, makes its folders and opens
 * its file; PrepareOperation logs the item and notes its mode, the data goes to the stream, and
 * SetOperationResult counts errors, sets the time, closes the file and applies attributes.
 * Per-item state sits in the members between those calls, so they must come in that order.
 * SetTotal and SetCompleted turn byte counts into percents for the sink.
 */
#include "extract/archive_extract_callback.h"

#include <new>
#include <vector>

#include "extract/console_output.h"
#include "extract/debug_output.h"
#include "extract/file_backup.h"
#include "extract/file_system.h"
#include "extract/item_path.h"
#include "extract/progress_percent.h"
#include "extract/prop_variant.h"
#include "extract/text_password.h"
#include "platform/ansi_text.h"

namespace {

// The callback leaves 100 to the driver, which reports it once every item
// is out and sound.
constexpr unsigned kLastCallbackPercent = 99;

// The path given to an item that has none.
constexpr wchar_t kNamelessItem[] = L"[Content]";

// Archives made on Unix keep the mode in the top bits; Windows takes the rest.
constexpr UINT32 kUnixExtensionBits = 0xF0000000;
constexpr UINT32 kWindowsAttributeBits = 0x3FFF;

// Codes 1 to 8 get a fixed text; any other is shown unsigned, so -1 shows as Error #4294967295.
std::string OperationResultMessage(INT32 result) {
    switch (result) {
        case 1: return "Error : Unsupported Method";
        case 2: return "Error : Data Error";
        case 3: return "Error : CRC Failed";
        case 4: return "Error : Unavailable data";
        case 5: return "Error : Unexpected end of data";
        case 6: return "Error : There are some data after the end of the payload data";
        case 7: return "Error : Is not archive";
        case 8: return "Error : Headers Error";
        default: return "Error #" + std::to_string(static_cast<UINT32>(result));
    }
}

const char* AskModeLabel(INT32 askMode) {
    switch (askMode) {
        case kAskModeExtract: return "Extracting  ";
        case kAskModeTest: return "Testing     ";
        case kAskModeSkip: return "Skipping    ";
        default: return "";
    }
}

}  // namespace

void CArchiveExtractCallback::Initialize(IInArchive* archive, const std::wstring& outputFolder) {
    errorCount_ = 0;
    archive_.Assign(archive);
    outputFolder_ = outputFolder;
    WriteDebugLine(L"初始化时解压路径为%ls\n", outputFolder_);
    // Without the separator "C:\out" and "a.txt" would join to "C:\outa.txt"; an empty folder
    // stays empty, leaving item paths as they are.
    if (!outputFolder_.empty() && outputFolder_.back() != L'\\' && outputFolder_.back() != L'/') {
        outputFolder_ += L'\\';
    }
}

void CArchiveExtractCallback::SetPassword(bool hasPassword, const std::wstring& password) {
    hasPassword_ = hasPassword;
    password_ = password;
}

HRESULT STDMETHODCALLTYPE CArchiveExtractCallback::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    // Only IUnknown and the password interface are answered, both through the
    // ICryptoGetTextPassword base; other ids give E_NOINTERFACE with *object null.
    if (IsEqualGUID(iid, kIidUnknown) || IsEqualGUID(iid, kIidCryptoGetTextPassword)) {
        return Answer(static_cast<ICryptoGetTextPassword*>(this), object);
    }
    return E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE CArchiveExtractCallback::SetTotal(UINT64 total) {
    totalSize_ = total;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CArchiveExtractCallback::SetCompleted(const UINT64* completeValue) {
    if (progressSink_ == nullptr || !progressSink_->ProgressEnabled()) return S_OK;
    // Without a total there is no percent; the driver still reports 100.
    if (completeValue == nullptr || totalSize_ == 0) return S_OK;

    unsigned percent = WholePercent(*completeValue, totalSize_);
    // Anything past 99 is held at 99, and a percent equal to the last one is not sent again;
    // lastPercent_ starts at 0, so a 0 is never reported.
    if (percent > kLastCallbackPercent) percent = kLastCallbackPercent;
    if (percent == lastPercent_) return S_OK;
    lastPercent_ = percent;
    progressSink_->ReportProgress(static_cast<int>(percent));
    return S_OK;
}

HRESULT CArchiveExtractCallback::ReadItemPath(UINT32 index) {
    PropVariantValue path;
    const HRESULT status = archive_->GetProperty(index, kpidPath, path.Receive());
    if (status != S_OK) return status;
    if (path.Get().vt == VT_EMPTY) {
        itemPath_ = kNamelessItem;
    } else if (path.Get().vt == VT_BSTR) {
        // Up to the first NUL: the part that the file calls will see.
        const BSTR text = path.Get().bstrVal;
        itemPath_ = text ? text : L"";
    } else {
        return E_FAIL;
    }
    return S_OK;
}

HRESULT CArchiveExtractCallback::ReadItemDetails(UINT32 index) {
    PropVariantValue value;
    HRESULT status = archive_->GetProperty(index, kpidAttrib, value.Receive());
    if (status != S_OK) return status;
    // Missing attributes or time are allowed and simply left unapplied; a property of any other
    // type than expected fails the item with E_FAIL.
    if (value.Get().vt == VT_EMPTY) {
        attributes_ = 0;
        attributesDefined_ = false;
    } else if (value.Get().vt == VT_UI4) {
        attributes_ = value.Get().ulVal;
        attributesDefined_ = true;
    } else {
        return E_FAIL;
    }

    status = archive_->GetProperty(index, kpidIsDir, value.Receive());
    if (status != S_OK) return status;
    if (value.Get().vt == VT_BOOL) {
        isFolder_ = value.Get().boolVal != VARIANT_FALSE;
    } else if (value.Get().vt == VT_EMPTY) {
        isFolder_ = false;
    } else {
        return E_FAIL;
    }

    status = archive_->GetProperty(index, kpidMTime, value.Receive());
    if (status != S_OK) return status;
    timeDefined_ = false;
    if (value.Get().vt == VT_FILETIME) {
        modificationTime_ = value.Get().filetime;
        timeDefined_ = true;
    } else if (value.Get().vt != VT_EMPTY) {
        return E_FAIL;
    }

    // The size is not needed, but an item whose size cannot be read is
    // refused as the other properties are.
    return archive_->GetProperty(index, kpidSize, value.Receive());
}

void CArchiveExtractCallback::CreateFolders(const std::wstring& folder) {
    if (creationRecord_ == nullptr) {
        CreateFolderWithParents(folder);
        return;
    }
    // The missing folders on the way down, deepest first.
    std::vector<std::wstring> missing;
    std::wstring path = folder;
    while (!path.empty() && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
    // Walks up to the first existing ancestor: for C:\out\a\b with only C:\out present, missing
    // holds C:\out\a\b, then C:\out\a.
    while (!path.empty() && GetPathAttributes(path) == INVALID_FILE_ATTRIBUTES) {
        missing.push_back(path);
        const std::size_t cut = path.find_last_of(L"\\/");
        if (cut == std::wstring::npos) break;
        path.resize(cut);
    }
    CreateFolderWithParents(folder);
    // Going shallowest first records C:\out\a before C:\out\a\b; a path is recorded only if it is
    // now a folder, so a failed creation notes nothing.
    for (auto made = missing.rbegin(); made != missing.rend(); ++made) {
        const DWORD attributes = GetPathAttributes(*made);
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            creationRecord_->AddFolder(*made);
        }
    }
}

bool CArchiveExtractCallback::MakeRoomForFile() {
    // Without a record the old file is simply deleted and cannot be put back.
    if (creationRecord_ == nullptr) return DeleteFileAt(diskPath_);
    std::vector<std::wstring> leftovers;
    const std::wstring backup = MoveFileAside(diskPath_, leftovers, [this](const std::wstring& name) {
        creationRecord_->NoteReplacing(diskPath_, name);
    });
    // Leftovers are recorded before the result is checked, so they are noted even when the move
    // fails and the item is refused.
    for (const std::wstring& leftover : leftovers) creationRecord_->AddLeftoverBackup(leftover);
    if (backup.empty()) return false;
    creationRecord_->AddReplaced(diskPath_, backup);
    return true;
}

HRESULT CArchiveExtractCallback::OpenOutputFile(ISequentialOutStream** outStream) {
    const bool existed = PathExists(diskPath_);
    // A file that can be neither deleted nor moved aside aborts with E_ABORT rather than being
    // written over.
    if (existed && !MakeRoomForFile()) {
        WriteConsoleError("Can not delete output file", diskPath_);
        return E_ABORT;
    }
    // Noted first: a kill while the file is written must not leave it unknown.
    if (!existed && creationRecord_ != nullptr) creationRecord_->AddFile(diskPath_);
    ComPtr<COutFileStream> stream(new (std::nothrow) COutFileStream);
    if (!stream || !stream->OpenFile(diskPath_, CREATE_ALWAYS)) {
        WriteConsoleError("Can not open output file", diskPath_);
        return E_ABORT;
    }
    // The member keeps one reference for SetOperationResult, and the AddRef gives the library its
    // own.
    outputStream_.Assign(stream.Get());
    *outStream = outputStream_.Get();
    (*outStream)->AddRef();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CArchiveExtractCallback::GetStream(UINT32 index,
                                                             ISequentialOutStream** outStream,
                                                             INT32 askExtractMode) {
    if (outStream == nullptr) return E_POINTER;
    *outStream = nullptr;
    // Cleared first so that an item that fails, or is only tested or skipped, leaves no stream or
    // path from the previous item for SetOperationResult.
    outputStream_.Reset();
    diskPath_.clear();
    if (!archive_) return E_FAIL;

    HRESULT status = ReadItemPath(index);
    if (status != S_OK) return status;
    // Tested and skipped items stop here with a null stream: their path is still read for
    // PrepareOperation's log line, but nothing is made on disk.
    if (askExtractMode != kAskModeExtract) return S_OK;
    status = ReadItemDetails(index);
    if (status != S_OK) return status;

    // Checked before any folder is made, so a refused path creates nothing.
    if (!ItemPathStaysInside(itemPath_)) {
        WriteConsoleError("Can not extract outside the output folder", itemPath_);
        return E_ABORT;
    }
    const std::size_t separator = itemPath_.find_last_of(L"\\/");
    if (separator != std::wstring::npos) {
        // Parent folders are made for every extracted item, folders included.
        CreateFolders(outputFolder_ + itemPath_.substr(0, separator));
    }
    diskPath_ = outputFolder_ + itemPath_;
    // A folder item gets no stream; diskPath_ stays set so that its attributes are still applied
    // in SetOperationResult.
    if (isFolder_) {
        CreateFolders(diskPath_);
        return S_OK;
    }
    return OpenOutputFile(outStream);
}

HRESULT STDMETHODCALLTYPE CArchiveExtractCallback::PrepareOperation(INT32 askExtractMode) {
    // extractMode_ later decides whether attributes are applied.
    extractMode_ = askExtractMode == kAskModeExtract;
    WriteConsoleText(AskModeLabel(askExtractMode) + ToOemText(itemPath_));
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CArchiveExtractCallback::SetOperationResult(INT32 opRes) {
    if (opRes != 0) {
        ++errorCount_;
        WriteConsoleText("  :  " + OperationResultMessage(opRes));
    }
    if (outputStream_) {
        // The time is set before CloseFile, while the file is still open.
        if (timeDefined_) outputStream_->SetLastWriteTime(modificationTime_);
        const HRESULT closed = outputStream_->CloseFile();
        if (closed != S_OK) return closed;
    }
    outputStream_.Reset();
    // Attributes 0x81A40020 have top bits set, so only 0x0020 is applied; 0x00000021 has none and
    // is applied whole.
    if (extractMode_ && attributesDefined_) {
        const bool unixMode = (attributes_ & kUnixExtensionBits) != 0;
        SetPathAttributes(diskPath_, unixMode ? attributes_ & kWindowsAttributeBits : attributes_);
    }
    WriteConsoleText("\n");
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CArchiveExtractCallback::CryptoGetTextPassword(BSTR* password) {
    return AnswerPasswordRequest(hasPassword_, password_, password);
}
