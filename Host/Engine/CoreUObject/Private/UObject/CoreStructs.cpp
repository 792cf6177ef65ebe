// The core value types as structs of "/Script/CoreUObject", described by hand as the header tool would.

#include "UObject/CoreStructs.h"

#include "UObject/ReflectionBuilders.h"

namespace
{
    using UE::CoreUObject::Private::FQueuedRegistration;
    using UE::CoreUObject::Private::FStructRegistration;
    using UE::CoreUObject::Private::StructOpsOf;
    using UE::CoreUObject::Private::TStructBuilder;

    // Shared by all the fields described below, so a change here alters how editors and Blueprints
    // see each of them.
    constexpr EPropertyFlags FieldFlags = CPF_Edit | CPF_BlueprintVisible;

    // Pairs each property name with a pointer to its member. The name is separate text, so
    // renaming the C++ member does not rename the property, and a lookup by name depends on this
    // spelling. The other Describe functions follow the same pattern.
    void DescribeVector(UScriptStruct* Struct)
    {
        TStructBuilder<FVector> Builder(Struct);
        Builder.AddProperty(TEXT("X"), &FVector::X, FieldFlags, {});
        Builder.AddProperty(TEXT("Y"), &FVector::Y, FieldFlags, {});
        Builder.AddProperty(TEXT("Z"), &FVector::Z, FieldFlags, {});
    }

    void DescribeVector2D(UScriptStruct* Struct)
    {
        TStructBuilder<FVector2D> Builder(Struct);
        Builder.AddProperty(TEXT("X"), &FVector2D::X, FieldFlags, {});
        Builder.AddProperty(TEXT("Y"), &FVector2D::Y, FieldFlags, {});
    }

    // The properties go in as Pitch, Yaw, Roll. Code that walks them by position has to expect
    // this order, not an X, Y, Z one.
    void DescribeRotator(UScriptStruct* Struct)
    {
        TStructBuilder<FRotator> Builder(Struct);
        Builder.AddProperty(TEXT("Pitch"), &FRotator::Pitch, FieldFlags, {});
        Builder.AddProperty(TEXT("Yaw"), &FRotator::Yaw, FieldFlags, {});
        Builder.AddProperty(TEXT("Roll"), &FRotator::Roll, FieldFlags, {});
    }

    // W is described last, after the three vector components; a quaternion without it would be
    // incomplete to code that works through properties.
    void DescribeQuat(UScriptStruct* Struct)
    {
        TStructBuilder<FQuat> Builder(Struct);
        Builder.AddProperty(TEXT("X"), &FQuat::X, FieldFlags, {});
        Builder.AddProperty(TEXT("Y"), &FQuat::Y, FieldFlags, {});
        Builder.AddProperty(TEXT("Z"), &FQuat::Z, FieldFlags, {});
        Builder.AddProperty(TEXT("W"), &FQuat::W, FieldFlags, {});
    }

    // The property names are those of the members, so a lookup has to ask for Translation and
    // Scale3D; Location or Scale would not be found.
    void DescribeTransform(UScriptStruct* Struct)
    {
        TStructBuilder<FTransform> Builder(Struct);
        Builder.AddProperty(TEXT("Rotation"), &FTransform::Rotation, FieldFlags, {});
        Builder.AddProperty(TEXT("Translation"), &FTransform::Translation, FieldFlags, {});
        Builder.AddProperty(TEXT("Scale3D"), &FTransform::Scale3D, FieldFlags, {});
    }

    // IsValid is described along with the corners. A comparison by properties therefore tells
    // apart two boxes with equal corners when one of them is marked valid and the other is not.
    void DescribeBox(UScriptStruct* Struct)
    {
        TStructBuilder<FBox> Builder(Struct);
        Builder.AddProperty(TEXT("Min"), &FBox::Min, FieldFlags, {});
        Builder.AddProperty(TEXT("Max"), &FBox::Max, FieldFlags, {});
        Builder.AddProperty(TEXT("IsValid"), &FBox::IsValid, FieldFlags, {});
    }

    void DescribeIntPoint(UScriptStruct* Struct)
    {
        TStructBuilder<FIntPoint> Builder(Struct);
        Builder.AddProperty(TEXT("X"), &FIntPoint::X, FieldFlags, {});
        Builder.AddProperty(TEXT("Y"), &FIntPoint::Y, FieldFlags, {});
    }

    void DescribeIntVector(UScriptStruct* Struct)
    {
        TStructBuilder<FIntVector> Builder(Struct);
        Builder.AddProperty(TEXT("X"), &FIntVector::X, FieldFlags, {});
        Builder.AddProperty(TEXT("Y"), &FIntVector::Y, FieldFlags, {});
        Builder.AddProperty(TEXT("Z"), &FIntVector::Z, FieldFlags, {});
    }

    // Described in the order R, G, B, A, unlike FColor below.
    void DescribeLinearColor(UScriptStruct* Struct)
    {
        TStructBuilder<FLinearColor> Builder(Struct);
        Builder.AddProperty(TEXT("R"), &FLinearColor::R, FieldFlags, {});
        Builder.AddProperty(TEXT("G"), &FLinearColor::G, FieldFlags, {});
        Builder.AddProperty(TEXT("B"), &FLinearColor::B, FieldFlags, {});
        Builder.AddProperty(TEXT("A"), &FLinearColor::A, FieldFlags, {});
    }

    // Described in the order B, G, R, A. Code that treats the two colour structs alike has to
    // match channels by name, since the first property is blue here and red in FLinearColor.
    void DescribeColor(UScriptStruct* Struct)
    {
        TStructBuilder<FColor> Builder(Struct);
        Builder.AddProperty(TEXT("B"), &FColor::B, FieldFlags, {});
        Builder.AddProperty(TEXT("G"), &FColor::G, FieldFlags, {});
        Builder.AddProperty(TEXT("R"), &FColor::R, FieldFlags, {});
        Builder.AddProperty(TEXT("A"), &FColor::A, FieldFlags, {});
    }

    // The four parts are exposed as separate properties, so the identifier can be read or compared
    // piece by piece.
    void DescribeGuid(UScriptStruct* Struct)
    {
        TStructBuilder<FGuid> Builder(Struct);
        Builder.AddProperty(TEXT("A"), &FGuid::A, FieldFlags, {});
        Builder.AddProperty(TEXT("B"), &FGuid::B, FieldFlags, {});
        Builder.AddProperty(TEXT("C"), &FGuid::C, FieldFlags, {});
        Builder.AddProperty(TEXT("D"), &FGuid::D, FieldFlags, {});
    }

    // Their ticks are private: the structs are copied and compared whole.
    void DescribeOpaque(UScriptStruct*)
    {
    }
}

// Defines a registration record, an object that queues it during static initialization, and the
// TBaseStructure getter that hands out the struct. The record is constinit, so it is filled in
// before dynamic initializers run and can be used by them whatever the order of source files. Type
// is pasted into variable names and so must be a single identifier: FVector gives
// RegistrationFVector and QueuedFVector. The registered name is the same text, prefix included.
#define UE_IMPLEMENT_BASE_STRUCTURE(Type, Describe)                                                          \
    namespace                                                                                               \
    {                                                                                                       \
        constinit FStructRegistration Registration##Type{TEXT("/Script/CoreUObject"), TEXT(#Type), nullptr, \
                                                         &StructOpsOf<Type>, &Describe};                    \
        FQueuedRegistration Queued##Type(Registration##Type);                                               \
    }                                                                                                       \
    UScriptStruct* TBaseStructure<Type>::Get()                                                              \
    {                                                                                                       \
        return UE::CoreUObject::Private::GetStruct(Registration##Type);                                     \
    }

// To add a type, write its Describe function above and add a line here; the getter is an explicit
// specialization, so a second line for the same type would not compile. The queueing objects are
// constructed in the order of these lines. FDateTime and FTimespan share DescribeOpaque and end up
// without properties, so CompareScriptStruct can tell their values apart only through the native
// Identical operation.
UE_IMPLEMENT_BASE_STRUCTURE(FVector, DescribeVector)
UE_IMPLEMENT_BASE_STRUCTURE(FVector2D, DescribeVector2D)
UE_IMPLEMENT_BASE_STRUCTURE(FRotator, DescribeRotator)
UE_IMPLEMENT_BASE_STRUCTURE(FQuat, DescribeQuat)
UE_IMPLEMENT_BASE_STRUCTURE(FTransform, DescribeTransform)
UE_IMPLEMENT_BASE_STRUCTURE(FBox, DescribeBox)
UE_IMPLEMENT_BASE_STRUCTURE(FIntPoint, DescribeIntPoint)
UE_IMPLEMENT_BASE_STRUCTURE(FIntVector, DescribeIntVector)
UE_IMPLEMENT_BASE_STRUCTURE(FLinearColor, DescribeLinearColor)
UE_IMPLEMENT_BASE_STRUCTURE(FColor, DescribeColor)
UE_IMPLEMENT_BASE_STRUCTURE(FGuid, DescribeGuid)
UE_IMPLEMENT_BASE_STRUCTURE(FDateTime, DescribeOpaque)
UE_IMPLEMENT_BASE_STRUCTURE(FTimespan, DescribeOpaque)
