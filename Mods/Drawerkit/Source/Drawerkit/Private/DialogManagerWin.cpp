/*
 * Shows the Shell's open, save and folder dialogs and turns what the user picks into path strings.
 * Opening and saving share FileDialogShared; picking folders has its own route, with the same
 * helpers for the title, start folder and multiple results. Each call creates its dialog, sets it
 * up, blocks in Show and only then reads the results. COM must already be initialised on the
 * calling thread. Chosen paths are appended to the caller's array, which is not emptied first.
 */
#include "DialogManagerWin.h"

#include "HAL/FileManager.h"
#include "Misc/Paths.h"
#include "ShObjIdl.h"
#include "Windows/COMPointer.h"

namespace
{
    struct FFilterText
    {
        FString Name;
        FString Spec;
    };

    // Display names and patterns alternate; an odd number of parts gives no filters at all.
    TArray<FFilterText> ParseFilters(const FString& FileTypes)
    {
        TArray<FString> Parts;
        // Empty parts are dropped before the count is tested. "Images|*.png|All|*.*" gives four
        // parts and two filters, while "Images|*.png|All" gives three parts and therefore no
        // filters.
        FileTypes.ParseIntoArray(Parts, TEXT("|"), true);
        TArray<FFilterText> Filters;
        if (Parts.Num() % 2 != 0)
        {
            return Filters;
        }
        for (int32 Index = 0; Index < Parts.Num(); Index += 2)
        {
            Filters.Add({Parts[Index], Parts[Index + 1]});
        }
        return Filters;
    }

    void SetTitleAndFolder(IFileDialog* FileDialog, const FString& DialogTitle, const FString& DefaultPath)
    {
        FileDialog->SetTitle(*DialogTitle);
        if (DefaultPath.IsEmpty())
        {
            return;
        }
        // The Shell call below parses full paths with backslashes, so a relative path or one with
        // '/' is converted first.
        FString DefaultWindowsPath = FPaths::ConvertRelativePathToFull(DefaultPath);
        DefaultWindowsPath.ReplaceInline(TEXT("/"), TEXT("\\"));
        TComPtr<IShellItem> DefaultPathItem;
        // A default folder that cannot be found leaves the dialog where it starts.
        if (SUCCEEDED(SHCreateItemFromParsingName(*DefaultWindowsPath, nullptr, IID_IShellItem,
                                                  reinterpret_cast<void**>(DefaultPathItem.GetInitReference()))))
        {
            FileDialog->SetFolder(DefaultPathItem.Get());
        }
    }

    bool ReadFileSystemPath(IShellItem* Item, FString& OutPath)
    {
        // The Shell allocates this string and the caller must free it, so it is copied into
        // OutPath before CoTaskMemFree. Items with no place in the file system, such as some
        // virtual folders, fail here.
        PWSTR Path = nullptr;
        if (Item == nullptr || FAILED(Item->GetDisplayName(SIGDN_FILESYSPATH, &Path)))
        {
            return false;
        }
        OutPath = Path;
        CoTaskMemFree(Path);
        return true;
    }

    // The path goes in as chosen, then becomes relative to the engine's folder with '/' separators.
    void AddPath(TArray<FString>& OutPaths, const FString& Path)
    {
        FString Added = IFileManager::Get().ConvertToRelativePath(*Path);
        FPaths::NormalizeFilename(Added);
        OutPaths.Add(MoveTemp(Added));
    }

    // The text after the first '*' of the filter's first pattern; none for "*.*".
    FString ExtensionOfFilter(const FString& Spec)
    {
        TArray<FString> Patterns;
        Spec.ParseIntoArray(Patterns, TEXT(";"), true);
        if (Patterns.Num() == 0 || Patterns[0].Equals(TEXT("*.*"), ESearchCase::IgnoreCase))
        {
            return FString();
        }
        // The dot stays in the result: "*.png;*.jpg" gives ".png". A pattern without a star is
        // returned whole.
        const int32 Star = Patterns[0].Find(TEXT("*"), ESearchCase::CaseSensitive);
        return Star == INDEX_NONE ? Patterns[0] : Patterns[0].RightChop(Star + 1);
    }

    bool AddSelectedItems(IFileOpenDialog* OpenDialog, TArray<FString>& OutPaths)
    {
        TComPtr<IShellItemArray> Results;
        DWORD Count = 0;
        if (FAILED(OpenDialog->GetResults(Results.GetInitReference())) || FAILED(Results->GetCount(&Count)))
        {
            return false;
        }
        // Items without a file system path are skipped; one usable item is enough for success.
        bool bAdded = false;
        for (DWORD Index = 0; Index < Count; ++Index)
        {
            TComPtr<IShellItem> Item;
            FString Path;
            if (SUCCEEDED(Results->GetItemAt(Index, Item.GetInitReference())) && ReadFileSystemPath(Item.Get(), Path))
            {
                AddPath(OutPaths, Path);
                bAdded = true;
            }
        }
        return bAdded;
    }
}

bool DialogManagerWin::OpenFileDialog(const FString& DialogTitle, const FString& DefaultPath,
                                      const FString& FileTypes, bool AllowMultiSelect, TArray<FString>& OutFilenames)
{
    int32 FilterIndex = 0;
    return FileDialogShared(false, DialogTitle, DefaultPath, FString(), FileTypes, AllowMultiSelect, OutFilenames,
                            FilterIndex);
}

bool DialogManagerWin::SaveFileDialog(const FString& DialogTitle, const FString& DefaultPath,
                                      const FString& DefaultFile, const FString& FileTypes, bool AllowMultiSelect,
                                      TArray<FString>& OutFilenames)
{
    int32 FilterIndex = 0;
    return FileDialogShared(true, DialogTitle, DefaultPath, DefaultFile, FileTypes, AllowMultiSelect, OutFilenames,
                            FilterIndex);
}

bool DialogManagerWin::FileDialogShared(bool bSave, const FString& DialogTitle, const FString& DefaultPath,
                                        const FString& DefaultFile, const FString& FileTypes, bool AllowMultiSelect,
                                        TArray<FString>& OutFilenames, int32& OutFilterIndex)
{
    TComPtr<IFileDialog> FileDialog;
    REFCLSID DialogClass = bSave ? CLSID_FileSaveDialog : CLSID_FileOpenDialog;
    // The interface must match the class. The open dialog is later cast to IFileOpenDialog, which
    // holds only because that interface was requested here.
    REFIID DialogInterface = bSave ? IID_IFileSaveDialog : IID_IFileOpenDialog;
    if (FAILED(CoCreateInstance(DialogClass, nullptr, CLSCTX_INPROC_SERVER, DialogInterface,
                                reinterpret_cast<void**>(FileDialog.GetInitReference()))))
    {
        return false;
    }

    if (!bSave && AllowMultiSelect)
    {
        // The current options are read and extended, because SetOptions replaces the whole set and
        // would lose the dialog's defaults. A save dialog skips this whatever AllowMultiSelect
        // says.
        DWORD Flags = 0;
        FileDialog->GetOptions(&Flags);
        FileDialog->SetOptions(Flags | FOS_ALLOWMULTISELECT);
    }
    if (bSave && !DefaultFile.IsEmpty())
    {
        // Only the name goes in, so "Saves/a.txt" offers "a.txt"; the folder comes from
        // DefaultPath.
        FileDialog->SetFileName(*FPaths::GetCleanFilename(DefaultFile));
    }
    SetTitleAndFolder(FileDialog.Get(), DialogTitle, DefaultPath);

    const TArray<FFilterText> Filters = ParseFilters(FileTypes);
    // These specs hold bare pointers into the strings of Filters, so Filters must stay alive and
    // unchanged while the dialog uses them.
    TArray<COMDLG_FILTERSPEC> FilterSpecs;
    for (const FFilterText& Filter : Filters)
    {
        FilterSpecs.Add({*Filter.Name, *Filter.Spec});
    }
    FileDialog->SetFileTypes(UINT(FilterSpecs.Num()), FilterSpecs.GetData());

    // Show blocks until the dialog closes and returns a failure code when the user cancels, so
    // cancelling and errors both come out as false.
    if (FAILED(FileDialog->Show(static_cast<HWND>(GetOSWindowHandle()))))
    {
        return false;
    }

    OutFilterIndex = 0;
    UINT FileTypeIndex = 0;
    if (SUCCEEDED(FileDialog->GetFileTypeIndex(&FileTypeIndex)))
    {
        // The Shell counts file types from 1, the array from 0: type 2 becomes index 1.
        OutFilterIndex = int32(FileTypeIndex) - 1;
    }

    if (!bSave)
    {
        return AddSelectedItems(static_cast<IFileOpenDialog*>(FileDialog.Get()), OutFilenames);
    }

    TComPtr<IShellItem> Result;
    FString SavePath;
    if (FAILED(FileDialog->GetResult(Result.GetInitReference())) || !ReadFileSystemPath(Result.Get(), SavePath))
    {
        return false;
    }
    // With no filters, or an index outside them, the path is kept as the dialog gave it.
    if (Filters.IsValidIndex(OutFilterIndex))
    {
        const FString Extension = ExtensionOfFilter(Filters[OutFilterIndex].Spec);
        // Split at the last separator, so the name never takes a folder's dot for its own.
        const FString Folder = FPaths::GetPath(SavePath);
        FString Name = FPaths::GetCleanFilename(SavePath);
        // A name with an extension of its own keeps it: with the filter "*.png", "shot" becomes
        // "shot.png" but "shot.jpg" stays.
        if (FPaths::GetExtension(Name).IsEmpty() && !Extension.IsEmpty())
        {
            Name = FPaths::SetExtension(Name, Extension);
        }
        SavePath = Folder == TEXT("/") ? Folder + Name : Folder + TEXT("/") + Name;
    }
    AddPath(OutFilenames, SavePath);
    return true;
}

bool DialogManagerWin::OpenDirectoryDialog(const FString& DialogTitle, const FString& DefaultPath,
                                           bool AllowMultiSelect, TArray<FString>& OutFolders)
{
    TComPtr<IFileOpenDialog> FolderDialog;
    if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_IFileOpenDialog,
                                reinterpret_cast<void**>(FolderDialog.GetInitReference()))))
    {
        return false;
    }
    DWORD Flags = 0;
    FolderDialog->GetOptions(&Flags);
    // FOS_PICKFOLDERS turns the file dialog into a folder picker.
    FolderDialog->SetOptions(Flags | FOS_PICKFOLDERS | (AllowMultiSelect ? FOS_ALLOWMULTISELECT : 0));
    SetTitleAndFolder(FolderDialog.Get(), DialogTitle, DefaultPath);

    if (FAILED(FolderDialog->Show(static_cast<HWND>(GetOSWindowHandle()))))
    {
        return false;
    }
    if (AllowMultiSelect)
    {
        return AddSelectedItems(FolderDialog.Get(), OutFolders);
    }
    TComPtr<IShellItem> Result;
    FString FolderPath;
    if (FAILED(FolderDialog->GetResult(Result.GetInitReference())) || !ReadFileSystemPath(Result.Get(), FolderPath))
    {
        return false;
    }
    // This path stays absolute and only gets '/' separators and loses a trailing one, whereas
    // AddSelectedItems makes its paths relative.
    FPaths::NormalizeDirectoryName(FolderPath);
    OutFolders.Add(FolderPath);
    return true;
}
