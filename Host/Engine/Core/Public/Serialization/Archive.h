#pragma once

// A stream of bytes read from or written to somewhere, as the engine's FArchive. The host keeps only the byte
// stream: there is no serialisation of values through operator<<. A failed read or write sets the error flag,
// which stays set.

#include "CoreTypes.h"

class CORE_API FArchive
{
public:
    virtual ~FArchive() = default;

    // Reads Length bytes into V (a reader) or writes them from V (a writer).
    virtual void Serialize(void* V, int64 Length) = 0;
    virtual int64 Tell() = 0;
    virtual int64 TotalSize() = 0;
    virtual void Seek(int64 InPos) = 0;
    virtual void Flush() {}
    // False when the archive had an error; a closed archive takes no further bytes.
    virtual bool Close() { return !bArIsError; }

    bool IsError() const { return bArIsError; }
    bool IsLoading() const { return bArIsLoading; }
    bool IsSaving() const { return bArIsSaving; }
    bool AtEnd() { return Tell() >= TotalSize(); }

protected:
    void SetError() { bArIsError = true; }

    bool bArIsError = false;
    bool bArIsLoading = false;
    bool bArIsSaving = false;
};
