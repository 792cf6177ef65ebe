#pragma once

// Patch points: a game function that calls through a replaceable target, which starts at the game's own
// implementation. Whoever wants to run code around the function finds its point by hook id, the class name, two
// colons and the function name ("AKSBuildable::BeginPlay"), swaps in a function of the same signature and puts
// the original back later. The game knows nothing of who swaps.
//
// The game keeps its own implementation under the function's name with "_Game" appended; the public function
// forwards to the point in one line, passing its arguments:
//
//     void AKSBuildable::BeginPlay() { PATCH_POINT(AKSBuildable, BeginPlay); }
//     bool AKSHologram::IsValidHitResult(const FHitResult& HitResult) const
//     {
//         PATCH_POINT(AKSHologram, IsValidHitResult, HitResult);
//     }
//
// A virtual function overridden in a subclass is that subclass's own function; an override that calls
// Super::BeginPlay() goes through AKSBuildable's point, so whatever is swapped in there runs wherever
// AKSBuildable's implementation runs. An unswapped call costs one indirect call.
//
// Targets are the plain function type `Result (*)(Class*, Args...)` (`const Class*` for const functions).
// Swapping is not synchronised: swap on the game thread only, while no other thread calls the function.

#include "CoreTypes.h"
#include "Templates/UnrealTemplate.h"

// The erased face of a patch point, registered by id for as long as the library that defines it is loaded.
class CORE_API FPatchPoint
{
public:
    // Null when no point has this id.
    static FPatchPoint* Find(const TCHAR* Id);

    // Puts every registered point back to its original (for tests that need a clean process).
    static void RestoreAll();

    const TCHAR* GetId() const { return Id; }

    virtual void* GetTarget() const = 0;
    virtual void* GetOriginal() const = 0;

    // Returns the target it replaced. A null target is refused: nothing changes and null is returned.
    virtual void* SwapTarget(void* NewTarget) = 0;

    void Restore() { SwapTarget(GetOriginal()); }
    bool IsPatched() const { return GetTarget() != GetOriginal(); }

protected:
    // Registers the point; a second point under an id already taken stays unregistered (the first one wins).
    explicit FPatchPoint(const TCHAR* InId);
    virtual ~FPatchPoint();

private:
    const TCHAR* Id;
};

// Result, object and argument types of a member function, and the plain function type of its patch point.
template <typename MemberFunctionType>
struct TPatchSignature;

template <typename ResultType, typename ClassType, typename... ArgTypes>
struct TPatchSignature<ResultType (ClassType::*)(ArgTypes...)>
{
    using FResult = ResultType;
    using FObject = ClassType;
    using FTarget = ResultType (*)(ClassType*, ArgTypes...);

    // Instantiates Template<Result, Object, Args...>.
    template <template <typename, typename, typename...> class Template>
    using TApply = Template<ResultType, ClassType, ArgTypes...>;
};

template <typename ResultType, typename ClassType, typename... ArgTypes>
struct TPatchSignature<ResultType (ClassType::*)(ArgTypes...) const>
{
    using FResult = ResultType;
    using FObject = const ClassType;
    using FTarget = ResultType (*)(const ClassType*, ArgTypes...);

    template <template <typename, typename, typename...> class Template>
    using TApply = Template<ResultType, const ClassType, ArgTypes...>;
};

// A hook id written as a literal, so that it can name the point as a template argument.
template <SIZE_T N>
struct TPatchPointId
{
    TCHAR Text[N];

    consteval TPatchPointId(const TCHAR (&InText)[N])
    {
        for (SIZE_T Index = 0; Index < N; ++Index)
        {
            Text[Index] = InText[Index];
        }
    }
};

template <auto GameFunction, TPatchPointId HookId, typename ResultType, typename ObjectType, typename... ArgTypes>
class TPatchPointBody
{
public:
    using FTarget = ResultType (*)(ObjectType*, ArgTypes...);

    static ResultType Call(ObjectType* Object, ArgTypes... Args)
    {
        // Naming the registration makes it exist, so the point is registered when its library loads.
        (void)&Registration;
        return Target(Object, Forward<ArgTypes>(Args)...);
    }

private:
    static ResultType CallGame(ObjectType* Object, ArgTypes... Args)
    {
        return (Object->*GameFunction)(Forward<ArgTypes>(Args)...);
    }

    class FRegistration final : public FPatchPoint
    {
    public:
        FRegistration() : FPatchPoint(HookId.Text) {}

        virtual void* GetTarget() const override { return reinterpret_cast<void*>(Target); }
        virtual void* GetOriginal() const override { return reinterpret_cast<void*>(&CallGame); }

        virtual void* SwapTarget(void* NewTarget) override
        {
            if (NewTarget == nullptr)
            {
                return nullptr;
            }
            return reinterpret_cast<void*>(Exchange(Target, reinterpret_cast<FTarget>(NewTarget)));
        }
    };

    // Constant-initialised, so a call made while libraries are still loading already reaches the game.
    static inline constinit FTarget Target = &CallGame;
    static inline FRegistration Registration;
};

template <auto GameFunction, TPatchPointId HookId>
struct TPatchPointFor
{
    template <typename ResultType, typename ObjectType, typename... ArgTypes>
    using TBody = TPatchPointBody<GameFunction, HookId, ResultType, ObjectType, ArgTypes...>;
};

// The patch point of one game function: `Call(Object, Args...)` runs its current target.
template <auto GameFunction, TPatchPointId HookId>
using TPatchPoint = typename TPatchSignature<decltype(GameFunction)>::template TApply<
    TPatchPointFor<GameFunction, HookId>::template TBody>;

// The body of a public game function that forwards to its patch point; the game's own implementation is the
// function of the same name with "_Game" appended.
#define PATCH_POINT(ClassName, FunctionName, ...)                                                                   \
    return TPatchPoint<&ClassName::FunctionName##_Game, TEXT(#ClassName "::" #FunctionName)>::Call(                 \
        this __VA_OPT__(, ) __VA_ARGS__)
