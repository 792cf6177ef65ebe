/*
 * Implements shell items and arrays of them on top of plain paths. An item hands out its path, or
 * the last part of it, as newly allocated text; an array makes an item only when asked for one.
 * Both the text and the items belong to the caller, the text to be freed with CoTaskMemFree and
 * the items with Release.
 */
#include "ShellItem.h"

#include "HAL/UnrealMemory.h"
#include "Misc/Paths.h"

HRESULT FShellItem::QueryInterface(REFIID riid, void** ppvObject)
{
    return QueryFor(riid, ppvObject, {&IID_IUnknown, &IID_IShellItem});
}

HRESULT FShellItem::GetDisplayName(SIGDN sigdnName, LPWSTR* ppszName)
{
    if (ppszName == nullptr)
    {
        return E_POINTER;
    }
    *ppszName = nullptr;
    if (sigdnName != SIGDN_FILESYSPATH && sigdnName != SIGDN_NORMALDISPLAY)
    {
        return E_INVALIDARG;
    }
    // For 'Saved/Maps/A.txt' the first form gives the whole path and the second 'A.txt'.
    const FString Shown = sigdnName == SIGDN_FILESYSPATH ? Path : FPaths::GetCleanFilename(Path);
    // One more unit for the terminator, which Len leaves out: 'A.txt' takes (5 + 1) * 2 = 12
    // bytes.
    auto* Text = static_cast<LPWSTR>(CoTaskMemAlloc(SIZE_T(Shown.Len() + 1) * sizeof(WCHAR)));
    if (Text == nullptr)
    {
        return E_OUTOFMEMORY;
    }
    FMemory::Memcpy(Text, *Shown, SIZE_T(Shown.Len()) * sizeof(WCHAR));
    Text[Shown.Len()] = 0;
    *ppszName = Text;
    return S_OK;
}

HRESULT FShellItemArray::QueryInterface(REFIID riid, void** ppvObject)
{
    return QueryFor(riid, ppvObject, {&IID_IUnknown, &IID_IShellItemArray});
}

HRESULT FShellItemArray::GetCount(DWORD* pdwNumItems)
{
    if (pdwNumItems == nullptr)
    {
        return E_POINTER;
    }
    *pdwNumItems = DWORD(Paths.Num());
    return S_OK;
}

// Each call makes a new item, so asking twice for one index gives two separate objects.
HRESULT FShellItemArray::GetItemAt(DWORD dwIndex, IShellItem** ppsi)
{
    if (ppsi == nullptr)
    {
        return E_POINTER;
    }
    *ppsi = nullptr;
    if (dwIndex >= DWORD(Paths.Num()))
    {
        return E_INVALIDARG;
    }
    *ppsi = new FShellItem(Paths[int32(dwIndex)]);
    return S_OK;
}
