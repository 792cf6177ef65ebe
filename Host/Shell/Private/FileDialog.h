/*
 * Defines the objects behind IFileOpenDialog and IFileSaveDialog. A shared template holds the
 * state and nearly all the behaviour; the two final classes add their interface lookup, and the
 * open dialog adds the list of results. Reference counting comes from TComObject, so these objects
 * are made with new and freed through Release.
 */
#pragma once

#include "ComObject.h"
#include "ShellDialogBackend.h"

// The open and save dialogs: what native code sets becomes the backend's request when the dialog is shown.
template <typename TInterface>
class TFileDialog : public TComObject<TInterface>
{
public:
    explicit TFileDialog(bool bSave)
    {
        Request.bSave = bSave;
        // SetOptions replaces these defaults as a whole, so a caller adding a flag reads
        // GetOptions first. Opening starts with 0x800 | 0x1000 = 0x1800, saving with 0x2 | 0x800 =
        // 0x802.
        Request.Options = bSave ? FOS_OVERWRITEPROMPT | FOS_PATHMUSTEXIST : FOS_PATHMUSTEXIST | FOS_FILEMUSTEXIST;
    }

    HRESULT Show(HWND hwndOwner) override;
    HRESULT SetFileTypes(UINT cFileTypes, const COMDLG_FILTERSPEC* rgFilterSpec) override;
    HRESULT SetFileTypeIndex(UINT iFileType) override;
    HRESULT GetFileTypeIndex(UINT* piFileType) override;
    HRESULT SetOptions(FILEOPENDIALOGOPTIONS fos) override;
    HRESULT GetOptions(FILEOPENDIALOGOPTIONS* pfos) override;
    HRESULT SetDefaultFolder(IShellItem* psi) override;
    HRESULT SetFolder(IShellItem* psi) override;
    HRESULT SetFileName(LPCWSTR pszName) override;
    HRESULT SetTitle(LPCWSTR pszTitle) override;
    HRESULT SetDefaultExtension(LPCWSTR pszDefaultExtension) override;
    HRESULT GetResult(IShellItem** ppsi) override;

protected:
    FShellDialogRequest Request;
    FShellDialogResponse Response;
    // While false, the result getters fail and GetFileTypeIndex answers from Request.
    bool bShown = false;
};

class FFileOpenDialog final : public TFileDialog<IFileOpenDialog>
{
public:
    FFileOpenDialog() : TFileDialog(false) {}

    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    HRESULT GetResults(IShellItemArray** ppenum) override;
};

class FFileSaveDialog final : public TFileDialog<IFileSaveDialog>
{
public:
    FFileSaveDialog() : TFileDialog(true) {}

    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
};
