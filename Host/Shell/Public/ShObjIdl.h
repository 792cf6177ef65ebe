#pragma once

// The Shell's common item dialogs through COM, as the Windows SDK offers them to native code: the open and save
// dialogs, shell items and the COM calls that make and free them. Only what native dialog code calls exists.
// Wide text is UTF-16, the engine's TCHAR, as on Windows. Paths handed in may use '\' or '/'; paths handed out
// use the platform's '/'.

#include "CoreTypes.h"

using HRESULT = int32;
using ULONG = uint32;
using UINT = uint32;
using DWORD = uint32;
using WCHAR = char16_t;
using LPCWSTR = const WCHAR*;
using PCWSTR = const WCHAR*;
using LPWSTR = WCHAR*;
using PWSTR = WCHAR*;
using LPVOID = void*;
using HWND = void*;

struct GUID
{
    uint32 Data1;
    uint16 Data2;
    uint16 Data3;
    uint8 Data4[8];
};
using IID = GUID;
using CLSID = GUID;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

inline bool operator==(const GUID& A, const GUID& B)
{
    for (int32 Index = 0; Index < 8; ++Index)
    {
        if (A.Data4[Index] != B.Data4[Index])
        {
            return false;
        }
    }
    return A.Data1 == B.Data1 && A.Data2 == B.Data2 && A.Data3 == B.Data3;
}

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_FAIL = HRESULT(0x80004005);
constexpr HRESULT E_INVALIDARG = HRESULT(0x80070057);
constexpr HRESULT E_NOINTERFACE = HRESULT(0x80004002);
constexpr HRESULT E_POINTER = HRESULT(0x80004003);
constexpr HRESULT E_OUTOFMEMORY = HRESULT(0x8007000E);
constexpr HRESULT REGDB_E_CLASSNOTREG = HRESULT(0x80040154);

constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
constexpr DWORD ERROR_CANCELLED = 1223;
constexpr HRESULT HRESULT_FROM_WIN32(DWORD Error)
{
    return Error == 0 ? S_OK : HRESULT((Error & 0xFFFF) | 0x80070000u);
}

constexpr bool SUCCEEDED(HRESULT Result)
{
    return Result >= 0;
}
constexpr bool FAILED(HRESULT Result)
{
    return Result < 0;
}

constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;

using FILEOPENDIALOGOPTIONS = DWORD;
constexpr FILEOPENDIALOGOPTIONS FOS_OVERWRITEPROMPT = 0x2;
constexpr FILEOPENDIALOGOPTIONS FOS_NOCHANGEDIR = 0x8;
constexpr FILEOPENDIALOGOPTIONS FOS_PICKFOLDERS = 0x20;
constexpr FILEOPENDIALOGOPTIONS FOS_FORCEFILESYSTEM = 0x40;
constexpr FILEOPENDIALOGOPTIONS FOS_ALLOWMULTISELECT = 0x200;
constexpr FILEOPENDIALOGOPTIONS FOS_PATHMUSTEXIST = 0x800;
constexpr FILEOPENDIALOGOPTIONS FOS_FILEMUSTEXIST = 0x1000;

enum SIGDN : int32
{
    SIGDN_NORMALDISPLAY = 0,
    SIGDN_FILESYSPATH = int32(0x80058000),
};

struct COMDLG_FILTERSPEC
{
    LPCWSTR pszName;
    LPCWSTR pszSpec;
};

class IUnknown
{
public:
    virtual HRESULT QueryInterface(REFIID riid, void** ppvObject) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};

class IBindCtx;

class IShellItem : public IUnknown
{
public:
    // The text is allocated with CoTaskMemAlloc; the caller frees it with CoTaskMemFree.
    virtual HRESULT GetDisplayName(SIGDN sigdnName, LPWSTR* ppszName) = 0;

protected:
    ~IShellItem() = default;
};

class IShellItemArray : public IUnknown
{
public:
    virtual HRESULT GetCount(DWORD* pdwNumItems) = 0;
    virtual HRESULT GetItemAt(DWORD dwIndex, IShellItem** ppsi) = 0;

protected:
    ~IShellItemArray() = default;
};

class IModalWindow : public IUnknown
{
public:
    // Blocks until the user closes the dialog. HRESULT_FROM_WIN32(ERROR_CANCELLED) when cancelled.
    virtual HRESULT Show(HWND hwndOwner) = 0;

protected:
    ~IModalWindow() = default;
};

class IFileDialog : public IModalWindow
{
public:
    // The texts are copied.
    virtual HRESULT SetFileTypes(UINT cFileTypes, const COMDLG_FILTERSPEC* rgFilterSpec) = 0;
    virtual HRESULT SetFileTypeIndex(UINT iFileType) = 0;
    // 1-based; fails while the dialog has no file types.
    virtual HRESULT GetFileTypeIndex(UINT* piFileType) = 0;
    virtual HRESULT SetOptions(FILEOPENDIALOGOPTIONS fos) = 0;
    virtual HRESULT GetOptions(FILEOPENDIALOGOPTIONS* pfos) = 0;
    virtual HRESULT SetDefaultFolder(IShellItem* psi) = 0;
    virtual HRESULT SetFolder(IShellItem* psi) = 0;
    virtual HRESULT SetFileName(LPCWSTR pszName) = 0;
    virtual HRESULT SetTitle(LPCWSTR pszTitle) = 0;
    virtual HRESULT SetDefaultExtension(LPCWSTR pszDefaultExtension) = 0;
    // The chosen item once Show succeeded.
    virtual HRESULT GetResult(IShellItem** ppsi) = 0;

protected:
    ~IFileDialog() = default;
};

class IFileOpenDialog : public IFileDialog
{
public:
    virtual HRESULT GetResults(IShellItemArray** ppenum) = 0;

protected:
    ~IFileOpenDialog() = default;
};

class IFileSaveDialog : public IFileDialog
{
protected:
    ~IFileSaveDialog() = default;
};

SHELL_API extern const CLSID CLSID_FileOpenDialog;
SHELL_API extern const CLSID CLSID_FileSaveDialog;
SHELL_API extern const IID IID_IUnknown;
SHELL_API extern const IID IID_IFileDialog;
SHELL_API extern const IID IID_IFileOpenDialog;
SHELL_API extern const IID IID_IFileSaveDialog;
SHELL_API extern const IID IID_IShellItem;
SHELL_API extern const IID IID_IShellItemArray;

SHELL_API HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* pUnkOuter, DWORD dwClsContext, REFIID riid, LPVOID* ppv);
// Fails with HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) for a path that does not exist.
SHELL_API HRESULT SHCreateItemFromParsingName(PCWSTR pszPath, IBindCtx* pbc, REFIID riid, void** ppv);
SHELL_API LPVOID CoTaskMemAlloc(SIZE_T cb);
SHELL_API void CoTaskMemFree(LPVOID pv);
