// The object system's own classes, registered by hand in "/Script/CoreUObject".

#include "UObject/CompiledInRegistration.h"
#include "UObject/Interface.h"
#include "UObject/Package.h"

namespace
{
    using UE::CoreUObject::Private::FClassRegistration;
    using UE::CoreUObject::Private::FQueuedRegistration;

    // The initializer is not passed on, because UObject's constructor takes it from the innermost
    // pending one, which the caller has pushed.
    template <typename T>
    UObject* ConstructIntrinsic(const FObjectInitializer&)
    {
        return new T();
    }
}

// For one class this defines the registration record, an object that queues it during static
// initialization, and StaticClass. With UEnum the names are RegistrationUEnum and QueuedUEnum. The
// record is constinit, so it is complete before any dynamic initializer runs, in whichever order
// the sources are initialized. The parent is given as a function to call later, since no UClass
// exists yet when the record is built.
#define UE_IMPLEMENT_INTRINSIC_CLASS(TClass, SuperClassFunction, Flags)                                       \
    namespace                                                                                                 \
    {                                                                                                         \
        constinit FClassRegistration Registration##TClass{                                                    \
            TEXT("/Script/CoreUObject"), TEXT(#TClass), SuperClassFunction, &ConstructIntrinsic<TClass>, nullptr, \
            &TClass::AddReferencedObjects, sizeof(TClass), alignof(TClass), CLASS_Intrinsic | (Flags)};           \
        FQueuedRegistration Queued##TClass(Registration##TClass);                                             \
    }                                                                                                         \
    UClass* TClass::StaticClass()                                                                             \
    {                                                                                                         \
        return UE::CoreUObject::Private::GetClass(Registration##TClass);                                      \
    }

// UObject has no parent and ends the chain; the other lines pass their parent's StaticClass.
// CLASS_Abstract on UField and UInterface makes CheckParameters refuse any object of them except
// the default one.
UE_IMPLEMENT_INTRINSIC_CLASS(UObject, nullptr, CLASS_None)
UE_IMPLEMENT_INTRINSIC_CLASS(UField, &UObject::StaticClass, CLASS_Abstract)
UE_IMPLEMENT_INTRINSIC_CLASS(UStruct, &UField::StaticClass, CLASS_None)
UE_IMPLEMENT_INTRINSIC_CLASS(UClass, &UStruct::StaticClass, CLASS_None)
UE_IMPLEMENT_INTRINSIC_CLASS(UScriptStruct, &UStruct::StaticClass, CLASS_None)
UE_IMPLEMENT_INTRINSIC_CLASS(UEnum, &UField::StaticClass, CLASS_None)
UE_IMPLEMENT_INTRINSIC_CLASS(UFunction, &UStruct::StaticClass, CLASS_None)
UE_IMPLEMENT_INTRINSIC_CLASS(UPackage, &UObject::StaticClass, CLASS_None)
UE_IMPLEMENT_INTRINSIC_CLASS(UInterface, &UObject::StaticClass, CLASS_Interface | CLASS_Abstract)
