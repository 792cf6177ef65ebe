#pragma once

// Reference counting and interface lookup shared by the stand-in's COM objects.

#include "ShObjIdl.h"

#include <atomic>
#include <initializer_list>

template <typename TInterface>
class TComObject : public TInterface
{
public:
    virtual ~TComObject() = default;

    ULONG AddRef() override
    {
        return ++References;
    }

    ULONG Release() override
    {
        const ULONG Left = --References;
        if (Left == 0)
        {
            delete this;
        }
        return Left;
    }

protected:
    // Hands out this object for any of the interfaces it implements.
    HRESULT QueryFor(REFIID riid, void** ppvObject, std::initializer_list<const IID*> Implemented)
    {
        if (ppvObject == nullptr)
        {
            return E_POINTER;
        }
        *ppvObject = nullptr;
        for (const IID* Interface : Implemented)
        {
            if (riid == *Interface)
            {
                *ppvObject = static_cast<TInterface*>(this);
                AddRef();
                return S_OK;
            }
        }
        return E_NOINTERFACE;
    }

private:
    std::atomic<ULONG> References{1};
};
