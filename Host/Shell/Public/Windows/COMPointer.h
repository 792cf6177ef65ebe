#pragma once

// Holds one reference to a COM object and releases it when it goes.

template <typename T>
class TComPtr
{
public:
    TComPtr() = default;
    ~TComPtr()
    {
        Reset();
    }
    TComPtr(const TComPtr&) = delete;
    TComPtr& operator=(const TComPtr&) = delete;

    T* Get() const
    {
        return Pointer;
    }
    T* operator->() const
    {
        return Pointer;
    }
    explicit operator bool() const
    {
        return Pointer != nullptr;
    }
    bool IsValid() const
    {
        return Pointer != nullptr;
    }

    // Releases what it held; for the out parameters of COM calls.
    T** GetInitReference()
    {
        Reset();
        return &Pointer;
    }

    void Reset()
    {
        if (Pointer != nullptr)
        {
            Pointer->Release();
            Pointer = nullptr;
        }
    }

private:
    T* Pointer = nullptr;
};
