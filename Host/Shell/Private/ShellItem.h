/*
 * Declares the objects that carry paths across the COM interfaces: one for a single path and one
 * for a list. Each owns its copy and has no way to change it after construction.
 */
#pragma once

#include "ComObject.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"

// A file or folder of the file system, named by its path in the platform's form.
class FShellItem final : public TComObject<IShellItem>
{
public:
    explicit FShellItem(FString InPath) : Path(MoveTemp(InPath)) {}

    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    HRESULT GetDisplayName(SIGDN sigdnName, LPWSTR* ppszName) override;

    // Not part of IShellItem: the dialogs cast to FShellItem to read the path without allocating
    // text.
    const FString& GetPath() const
    {
        return Path;
    }

private:
    FString Path;
};

class FShellItemArray final : public TComObject<IShellItemArray>
{
public:
    explicit FShellItemArray(TArray<FString> InPaths) : Paths(MoveTemp(InPaths)) {}

    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    HRESULT GetCount(DWORD* pdwNumItems) override;
    HRESULT GetItemAt(DWORD dwIndex, IShellItem** ppsi) override;

private:
    TArray<FString> Paths;
};
