/*
 * Implements the free functions native dialog code starts from: creating a dialog by class id,
 * turning an existing path into a shell item, and allocating and freeing the text that items hand
 * out. It also defines the ids that CoCreateInstance and the QueryInterface methods compare
 * against. Out pointers are cleared before the work begins, so a failed call leaves null behind.
 */
#include "ShObjIdl.h"

#include "FileDialog.h"
#include "HAL/PlatformFile.h"
#include "HAL/PlatformFileManager.h"
#include "Misc/Paths.h"
#include "ShellItem.h"

#include <cstdlib>

// Identifiers of the stand-in's own; nothing outside this process sees them.
const CLSID CLSID_FileOpenDialog = {0x4B455300, 0x0000, 0x0001, {0x53, 0x48, 0x45, 0x4C, 0x4C, 0x00, 0x00, 0x01}};
const CLSID CLSID_FileSaveDialog = {0x4B455300, 0x0000, 0x0002, {0x53, 0x48, 0x45, 0x4C, 0x4C, 0x00, 0x00, 0x02}};
const IID IID_IUnknown = {0x4B455300, 0x0000, 0x0003, {0x53, 0x48, 0x45, 0x4C, 0x4C, 0x00, 0x00, 0x03}};
const IID IID_IFileDialog = {0x4B455300, 0x0000, 0x0004, {0x53, 0x48, 0x45, 0x4C, 0x4C, 0x00, 0x00, 0x04}};
const IID IID_IFileOpenDialog = {0x4B455300, 0x0000, 0x0005, {0x53, 0x48, 0x45, 0x4C, 0x4C, 0x00, 0x00, 0x05}};
const IID IID_IFileSaveDialog = {0x4B455300, 0x0000, 0x0006, {0x53, 0x48, 0x45, 0x4C, 0x4C, 0x00, 0x00, 0x06}};
const IID IID_IShellItem = {0x4B455300, 0x0000, 0x0007, {0x53, 0x48, 0x45, 0x4C, 0x4C, 0x00, 0x00, 0x07}};
const IID IID_IShellItemArray = {0x4B455300, 0x0000, 0x0008, {0x53, 0x48, 0x45, 0x4C, 0x4C, 0x00, 0x00, 0x08}};

namespace
{
    // A new dialog starts with one reference. If QueryInterface succeeds the count goes to 2 and
    // Release brings it back to 1, which is the caller's. If riid is not supported, Release takes
    // it from 1 to 0 and the dialog deletes itself.
    template <typename TDialog>
    HRESULT Create(REFIID riid, LPVOID* ppv)
    {
        TDialog* Dialog = new TDialog();
        const HRESULT Result = Dialog->QueryInterface(riid, ppv);
        Dialog->Release();
        return Result;
    }
}

HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* /*pUnkOuter*/, DWORD /*dwClsContext*/, REFIID riid, LPVOID* ppv)
{
    if (ppv == nullptr)
    {
        return E_POINTER;
    }
    *ppv = nullptr;
    if (rclsid == CLSID_FileOpenDialog)
    {
        return Create<FFileOpenDialog>(riid, ppv);
    }
    if (rclsid == CLSID_FileSaveDialog)
    {
        return Create<FFileSaveDialog>(riid, ppv);
    }
    return REGDB_E_CLASSNOTREG;
}

HRESULT SHCreateItemFromParsingName(PCWSTR pszPath, IBindCtx* /*pbc*/, REFIID riid, void** ppv)
{
    if (ppv == nullptr)
    {
        return E_POINTER;
    }
    *ppv = nullptr;
    if (pszPath == nullptr || *pszPath == 0)
    {
        return E_INVALIDARG;
    }
    // Windows paths come with '\'; the file system here names them with '/'.
    FString Path(pszPath);
    // This also drops a trailing slash: 'Saved\Maps\' becomes 'Saved/Maps'.
    FPaths::NormalizeDirectoryName(Path);
    IPlatformFile& PlatformFile = FPlatformFileManager::Get().GetPlatformFile();
    // Folders count as well as files, since SetFolder and SetDefaultFolder take items made here.
    if (!PlatformFile.DirectoryExists(*Path) && !PlatformFile.FileExists(*Path))
    {
        return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    }
    FShellItem* Item = new FShellItem(Path);
    const HRESULT Result = Item->QueryInterface(riid, ppv);
    // The same handover as in Create: only the reference taken by QueryInterface remains, or none
    // if it failed.
    Item->Release();
    return Result;
}

LPVOID CoTaskMemAlloc(SIZE_T cb)
{
    // malloc(0) may return null, which a caller would take for lack of memory, so at least one
    // byte is asked for.
    return std::malloc(cb == 0 ? 1 : cb);
}

void CoTaskMemFree(LPVOID pv)
{
    std::free(pv);
}
