/*
 * Checks that a text has the length of an AES key and turns it into one, a byte for each
 * character.
 */
#include "AESKeyText.h"

bool IsAESKeyText(const FString& KeyText)
{
    return KeyText.Len() == FAES::FAESKey::KeySize;
}

FAES::FAESKey AESKeyFromText(const FString& KeyText)
{
    // The loop indexes the text up to KeySize and relies on this length.
    check(IsAESKeyText(KeyText));
    FAES::FAESKey Key;
    for (int32 Index = 0; Index < FAES::FAESKey::KeySize; ++Index)
    {
        const TCHAR Char = KeyText[Index];
        Key.Key[Index] = Char < 128 ? uint8(Char) : uint8('?');
    }
    return Key;
}
