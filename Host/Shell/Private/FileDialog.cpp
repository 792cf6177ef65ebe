/*
 * Carries the COM calls of the file dialogs over to the shell dialog backend. The setters only
 * fill Request; Show hands it to the backend and keeps the answer in Response, which the getters
 * then read. bShown is set by an accepted Show that brought at least one path, and GetResult and
 * GetResults fail until then. Each result handed out is a new object whose single reference
 * belongs to the caller.
 */
#include "FileDialog.h"

#include "ShellItem.h"

template <typename TInterface>
HRESULT TFileDialog<TInterface>::Show(HWND hwndOwner)
{
    Request.Owner = hwndOwner;
    Response = FShellDialogs::GetBackend().Show(Request);
    switch (Response.Outcome)
    {
    // Accepted with an empty path list gives E_FAIL and leaves bShown false, because GetResult
    // takes Paths[0].
    case FShellDialogResponse::EOutcome::Accepted:
        bShown = Response.Paths.Num() > 0;
        return bShown ? S_OK : E_FAIL;
    case FShellDialogResponse::EOutcome::Cancelled:
        // ERROR_CANCELLED is 1223, or 0x4C7, so the caller gets 0x800704C7 and can tell a cancel
        // from a failure.
        return HRESULT_FROM_WIN32(ERROR_CANCELLED);
    case FShellDialogResponse::EOutcome::Failed:
        break;
    }
    return E_FAIL;
}

template <typename TInterface>
HRESULT TFileDialog<TInterface>::SetFileTypes(UINT cFileTypes, const COMDLG_FILTERSPEC* rgFilterSpec)
{
    // A null array is only refused with a count above zero; SetFileTypes(0, nullptr) clears the
    // filters.
    if (cFileTypes > 0 && rgFilterSpec == nullptr)
    {
        return E_INVALIDARG;
    }
    // Each call replaces the earlier list instead of adding to it.
    Request.Filters.Reset();
    for (UINT Index = 0; Index < cFileTypes; ++Index)
    {
        const COMDLG_FILTERSPEC& Spec = rgFilterSpec[Index];
        // FString copies the texts, so the caller's array need not outlive the call. A null name
        // or pattern becomes empty text.
        Request.Filters.Add({FString(Spec.pszName ? Spec.pszName : u""), FString(Spec.pszSpec ? Spec.pszSpec : u"")});
    }
    return S_OK;
}

template <typename TInterface>
HRESULT TFileDialog<TInterface>::SetFileTypeIndex(UINT iFileType)
{
    Request.FileTypeIndex = iFileType;
    return S_OK;
}

template <typename TInterface>
HRESULT TFileDialog<TInterface>::GetFileTypeIndex(UINT* piFileType)
{
    if (piFileType == nullptr)
    {
        return E_POINTER;
    }
    // Before an accepted Show this is the index the caller set, afterwards the one the backend
    // reported. A reported 0 means the choice is unknown and fails below, leaving *piFileType
    // untouched.
    const UINT Index = bShown ? Response.FileTypeIndex : Request.FileTypeIndex;
    if (Request.Filters.Num() == 0 || Index == 0)
    {
        return E_FAIL;
    }
    *piFileType = Index;
    return S_OK;
}

template <typename TInterface>
HRESULT TFileDialog<TInterface>::SetOptions(FILEOPENDIALOGOPTIONS fos)
{
    Request.Options = fos;
    return S_OK;
}

template <typename TInterface>
HRESULT TFileDialog<TInterface>::GetOptions(FILEOPENDIALOGOPTIONS* pfos)
{
    if (pfos == nullptr)
    {
        return E_POINTER;
    }
    *pfos = Request.Options;
    return S_OK;
}

template <typename TInterface>
HRESULT TFileDialog<TInterface>::SetDefaultFolder(IShellItem* psi)
{
    // A folder set with SetFolder wins, as on Windows.
    if (psi == nullptr)
    {
        return E_INVALIDARG;
    }
    if (Request.Folder.IsEmpty())
    {
        Request.Folder = static_cast<FShellItem*>(psi)->GetPath();
    }
    return S_OK;
}

template <typename TInterface>
HRESULT TFileDialog<TInterface>::SetFolder(IShellItem* psi)
{
    if (psi == nullptr)
    {
        return E_INVALIDARG;
    }
    // Overwrites whatever folder is there, unlike SetDefaultFolder. The cast is not checked, so
    // psi must be an FShellItem, such as SHCreateItemFromParsingName makes.
    Request.Folder = static_cast<FShellItem*>(psi)->GetPath();
    return S_OK;
}

template <typename TInterface>
HRESULT TFileDialog<TInterface>::SetFileName(LPCWSTR pszName)
{
    Request.FileName = pszName ? pszName : u"";
    return S_OK;
}

template <typename TInterface>
HRESULT TFileDialog<TInterface>::SetTitle(LPCWSTR pszTitle)
{
    Request.Title = pszTitle ? pszTitle : u"";
    return S_OK;
}

template <typename TInterface>
HRESULT TFileDialog<TInterface>::SetDefaultExtension(LPCWSTR /*pszDefaultExtension*/)
{
    // The extension rule is the caller's: native code adds the filter's extension itself.
    return S_OK;
}

template <typename TInterface>
HRESULT TFileDialog<TInterface>::GetResult(IShellItem** ppsi)
{
    if (ppsi == nullptr)
    {
        return E_POINTER;
    }
    *ppsi = nullptr;
    if (!bShown)
    {
        return E_FAIL;
    }
    *ppsi = new FShellItem(Response.Paths[0]);
    return S_OK;
}

HRESULT FFileOpenDialog::QueryInterface(REFIID riid, void** ppvObject)
{
    return QueryFor(riid, ppvObject, {&IID_IUnknown, &IID_IFileDialog, &IID_IFileOpenDialog});
}

// The array gets its own copy of the paths, so it stays valid after the dialog is released.
HRESULT FFileOpenDialog::GetResults(IShellItemArray** ppenum)
{
    if (ppenum == nullptr)
    {
        return E_POINTER;
    }
    *ppenum = nullptr;
    if (!bShown)
    {
        return E_FAIL;
    }
    *ppenum = new FShellItemArray(Response.Paths);
    return S_OK;
}

HRESULT FFileSaveDialog::QueryInterface(REFIID riid, void** ppvObject)
{
    return QueryFor(riid, ppvObject, {&IID_IUnknown, &IID_IFileDialog, &IID_IFileSaveDialog});
}

// The template's bodies are in this .cpp, so both instances have to be made here; otherwise
// ShellApi.cpp, which creates the dialogs, would not link.
template class TFileDialog<IFileOpenDialog>;
template class TFileDialog<IFileSaveDialog>;
