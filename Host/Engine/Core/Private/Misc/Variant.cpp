/*
 * Names the variant's types and compares and prints the values it holds. The value sits in a
 * std::variant, so the alternative stored decides which comparison and which text form apply.
 * Comparison makes an exception for strings, and printing picks a handler by overload resolution,
 * with two constrained generic handlers catching the types that have none of their own.
 */
#include "Misc/Variant.h"

namespace
{
    // Merges several lambdas into one callable, so that std::visit picks among them like ordinary
    // overloads. The using declaration is needed because call operators inherited from different
    // bases would otherwise be ambiguous.
    template <typename... Ts>
    struct FOverloaded : Ts...
    {
        using Ts::operator()...;
    };
    // Deduces the bases from the lambdas passed in, whose types cannot be written out.
    template <typename... Ts>
    FOverloaded(Ts...) -> FOverloaded<Ts...>;
}

const TCHAR* LexToString(EVariantTypes Type)
{
    switch (Type)
    {
        case EVariantTypes::Empty: return TEXT("Empty");
        case EVariantTypes::Bool: return TEXT("Bool");
        case EVariantTypes::Int8: return TEXT("Int8");
        case EVariantTypes::Int16: return TEXT("Int16");
        case EVariantTypes::Int32: return TEXT("Int32");
        case EVariantTypes::Int64: return TEXT("Int64");
        case EVariantTypes::UInt8: return TEXT("UInt8");
        case EVariantTypes::UInt16: return TEXT("UInt16");
        case EVariantTypes::UInt32: return TEXT("UInt32");
        case EVariantTypes::UInt64: return TEXT("UInt64");
        case EVariantTypes::Float: return TEXT("Float");
        case EVariantTypes::Double: return TEXT("Double");
        case EVariantTypes::String: return TEXT("String");
        case EVariantTypes::Name: return TEXT("Name");
        case EVariantTypes::DateTime: return TEXT("DateTime");
        case EVariantTypes::Timespan: return TEXT("Timespan");
        case EVariantTypes::Guid: return TEXT("Guid");
        case EVariantTypes::ByteArray: return TEXT("ByteArray");
        case EVariantTypes::Vector: return TEXT("Vector");
        case EVariantTypes::Vector2d: return TEXT("Vector2d");
        case EVariantTypes::Rotator: return TEXT("Rotator");
        case EVariantTypes::Quat: return TEXT("Quat");
        case EVariantTypes::LinearColor: return TEXT("LinearColor");
        case EVariantTypes::Color: return TEXT("Color");
        case EVariantTypes::IntPoint: return TEXT("IntPoint");
        case EVariantTypes::IntVector: return TEXT("IntVector");
    }
    // Reached only by a value outside the enumerators listed, such as one cast from a stray
    // number.
    return TEXT("Unknown");
}

bool FVariant::operator==(const FVariant& Other) const
{
    // get_if returns null when another type is stored, so the string branch is taken only when
    // both sides hold strings; they are then compared with case.
    const FString* Text = std::get_if<FString>(&Value);
    const FString* OtherText = std::get_if<FString>(&Other.Value);
    if (Text && OtherText)
    {
        return Text->Equals(*OtherText, ESearchCase::CaseSensitive);
    }
    // Values of different stored types are unequal without any conversion, so a float 1 does not
    // equal a double 1.
    return Value == Other.Value;
}

FString FVariant::ToString() const
{
    // The handlers with exact types win over the generic ones. The two generic ones have opposite
    // constraints, so exactly one fits any remaining type: numbers, bool included, go to
    // LexToString, and the others must have a ToString of their own. An empty variant prints as an
    // empty string.
    return std::visit(FOverloaded{
                          [](std::monostate) { return FString(); },
                          [](const FString& Text) { return Text; },
                          [](const FName& Name) { return Name.ToString(); },
                          [](const TArray<uint8>& Bytes) {
                              FString Hex;
                              for (uint8 Byte : Bytes)
                              {
                                  // Two digits per byte keep the boundaries clear: the bytes 10
                                  // and 255 print as "0AFF".
                                  Hex.Appendf(TEXT("%02X"), Byte);
                              }
                              return Hex;
                          },
                          [](const auto& Number) -> FString
                              requires std::is_arithmetic_v<std::remove_cvref_t<decltype(Number)>>
                          { return LexToString(Number); },
                          [](const auto& Other) -> FString
                              requires(!std::is_arithmetic_v<std::remove_cvref_t<decltype(Other)>>)
                          { return Other.ToString(); },
                      },
                      Value);
}
