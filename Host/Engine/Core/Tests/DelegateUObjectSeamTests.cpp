// The UObject bindings go through functions that Core only declares. Here a stand-in object model defines them
// the way CoreUObject does, so the seam itself is tested without CoreUObject.

#include "Delegates/Delegate.h"

#include "Containers/Set.h"
#include "Templates/UniquePtr.h"
#include "UObject/NameTypes.h"

#include <gtest/gtest.h>

namespace
{
    // Objects are alive while registered, as UObjects are while the garbage collector has not taken them.
    TSet<const void*> LiveObjects;

    // Registers its address when built and removes it when destroyed, so a stored pointer can be
    // tested by looking it up, without reading through it.
    struct FHostTestObject
    {
        FHostTestObject() { LiveObjects.Add(this); }
        ~FHostTestObject() { LiveObjects.Remove(this); }

        void OnValue(int32 Value, int32 Payload) { Received += Value * 10 + Payload; }
        // A name other than Add contributes 0, so a name lost on the way shows up as a missing
        // amount in Received.
        void CallByName(const FName& Function, int32 Value) { Received += Function == FName(TEXT("Add")) ? Value : 0; }
        int32 Received = 0;
    };

    // Common base of the three targets below. It keeps a plain pointer with no ownership, which
    // may outlive the object, so Pin compares it only as an address and returns null once the
    // object has left LiveObjects.
    template <typename UserClass>
    struct TWeakObjectTarget
    {
        UserClass* Object;

        UserClass* Pin() const { return LiveObjects.Contains(Object) ? Object : nullptr; }
        // Goes through Pin, so a dead object is reported as null and no longer matches its old
        // address.
        const void* GetObject() const { return Pin(); }
    };

    // Call gets the pointer that Pin returned, and std::invoke applies the member pointer to it.
    // The return type decltype(auto) passes on what the method returns unchanged, references
    // included.
    template <typename UserClass, typename MethodPtrType>
    struct TObjectMethodTarget : TWeakObjectTarget<UserClass>
    {
        MethodPtrType Method;

        template <typename... ArgTypes>
        decltype(auto) Call(UserClass* Pinned, ArgTypes&&... Args) const
        {
            return std::invoke(Method, Pinned, Forward<ArgTypes>(Args)...);
        }
    };

    // Here the object only decides whether the functor may run, so Call ignores the pinned
    // pointer.
    template <typename UserClass, typename FunctorType>
    struct TObjectLambdaTarget : TWeakObjectTarget<UserClass>
    {
        // Call is const, so the functor must be mutable for a lambda that changes its own state to
        // be callable.
        mutable FunctorType Functor;

        template <typename... ArgTypes>
        decltype(auto) Call(UserClass*, ArgTypes&&... Args) const
        {
            return std::invoke(Functor, Forward<ArgTypes>(Args)...);
        }
    };

    // Looks the function up by name at each call. Call returns void, so this target suits only
    // delegates without a result.
    template <typename UserClass>
    struct TObjectFunctionTarget : TWeakObjectTarget<UserClass>
    {
        FName Function;

        template <typename... ArgTypes>
        void Call(UserClass* Pinned, ArgTypes&&... Args) const
        {
            Pinned->CallByName(Function, Forward<ArgTypes>(Args)...);
        }
    };
}

template <typename FuncType, typename UserClass, typename MethodPtrType, typename... VarTypes>
TDelegateInstancePtr<FuncType> MakeUObjectDelegateInstance(UserClass* InUserObject, MethodPtrType InMethod,
                                                           VarTypes... Vars)
{
    // The inner braces fill the base with the object pointer and the next value fills Method. The
    // payload was taken by value, so it can be moved into the instance.
    return MakeDelegateInstance<FuncType>(TObjectMethodTarget<UserClass, MethodPtrType>{{InUserObject}, InMethod},
                                          MoveTemp(Vars)...);
}

// For a named functor, FunctorType is deduced as a reference. std::decay_t strips it, so the
// target stores a functor of its own instead of referring to the caller's.
template <typename FuncType, typename UserClass, typename FunctorType, typename... VarTypes>
TDelegateInstancePtr<FuncType> MakeWeakLambdaDelegateInstance(UserClass* InUserObject, FunctorType&& InFunctor,
                                                              VarTypes... Vars)
{
    using FTarget = TObjectLambdaTarget<UserClass, std::decay_t<FunctorType>>;
    return MakeDelegateInstance<FuncType>(FTarget{{InUserObject}, Forward<FunctorType>(InFunctor)}, MoveTemp(Vars)...);
}

template <typename FuncType, typename UserClass, typename... VarTypes>
TDelegateInstancePtr<FuncType> MakeUFunctionDelegateInstance(UserClass* InUserObject, const FName& InFunctionName,
                                                             VarTypes... Vars)
{
    return MakeDelegateInstance<FuncType>(TObjectFunctionTarget<UserClass>{{InUserObject}, InFunctionName},
                                          MoveTemp(Vars)...);
}

DECLARE_DELEGATE_OneParam(FHostTestObjectDelegate, int32);
DECLARE_MULTICAST_DELEGATE_OneParam(FHostTestObjectEvent, int32);

TEST(Host_DelegateUObjectSeam, ObjectBindingsRunWhileTheObjectLivesAndAreSkippedAfter)
{
    int32 LambdaCalls = 0;
    TUniquePtr<FHostTestObject> Object = MakeUnique<FHostTestObject>();
    FHostTestObjectDelegate Method;
    Method.BindUObject(Object.Get(), &FHostTestObject::OnValue, 4);
    FHostTestObjectDelegate ByName;
    ByName.BindUFunction(Object.Get(), FName(TEXT("Add")));
    FHostTestObjectDelegate Weak;
    // The lambda never touches the object, so its count, kept outside, can still be read after the
    // object is destroyed.
    Weak.BindWeakLambda(Object.Get(), [&LambdaCalls](int32 Value) { LambdaCalls += Value; });
    FHostTestObjectEvent Event;
    Event.AddUObject(Object.Get(), &FHostTestObject::OnValue, 1);

    Method.Execute(3);
    EXPECT_TRUE(ByName.ExecuteIfBound(100));
    EXPECT_TRUE(Weak.ExecuteIfBound(2));
    Event.Broadcast(5);
    // The method binding adds 3 * 10 + 4 = 34, the call by name 100, and the event 5 * 10 + 1 =
    // 51. The lambda adds nothing here.
    EXPECT_EQ(Object->Received, 34 + 100 + 51);
    EXPECT_EQ(LambdaCalls, 2);
    EXPECT_TRUE(Method.IsBoundToObject(Object.Get()));
    EXPECT_TRUE(Event.IsBoundToObject(Object.Get()));

    // Destroying the object takes its address out of LiveObjects. The four bindings still hold the
    // old pointer and must now refuse to run by themselves, since nobody unbinds them.
    Object.Reset();
    for (const FHostTestObjectDelegate* Delegate : {&Method, &ByName, &Weak})
    {
        EXPECT_FALSE(Delegate->IsBound());
        EXPECT_FALSE(Delegate->ExecuteIfBound(1));
    }
    Event.Broadcast(6);
    EXPECT_FALSE(Event.IsBound());
    // Still the 2 from before the Reset; had the lambda run in the loop above, this would be 3.
    EXPECT_EQ(LambdaCalls, 2);
}
