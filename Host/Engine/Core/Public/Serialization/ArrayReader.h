#pragma once

// Bytes that arrived from somewhere, held for reading (the UDP receiver hands datagrams over in one). The host
// keeps only the byte array: nothing here serialises through an archive.

#include "CoreTypes.h"
#include "Containers/Array.h"

class FArrayReader : public TArray<uint8>
{
public:
    explicit FArrayReader(bool /*bIsPersistent*/ = false) {}
};
