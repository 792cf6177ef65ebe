#pragma once

// Hooking a game function in one line. Function is written as Class::Function, without & and without spaces:
// it names the member function and is the hook id. Each form returns the handler's 64-bit handle, or 0 when
// the function cannot be hooked. Handlers run on the game thread, inside the game's call.
//
//   HOOK_BEFORE(Function, Handler)                   Handler(Scope, Object, Args...)
//   HOOK_AFTER(Function, Handler)                    Handler(Result, Object, Args...); void: Handler(Object, Args...)
//   HOOK_BEFORE_VIRTUAL(Function, Sample, Handler)   the same for a virtual function, resolved through the
//   HOOK_AFTER_VIRTUAL(Function, Sample, Handler)    sample object, the class default object
//   UNHOOK(Function, Handle)                         removes that handler; true when it was there
//   HOOK_OF(Function)::FScope                        the scope's type, for handlers that name it
//
// A before-handler may call Scope(Args...) to run the rest of the chain and the game's function at once and
// get the result, Scope.Cancel() to skip them, or Scope.Override(Result) to skip them and set the result;
// doing none of these lets the call go on. Object is `const Class*` for a const function.
//
//   HOOK_AFTER_VIRTUAL(AKSBuildable::BeginPlay, GetMutableDefault<AKSBuildable>(),
//                      [](AKSBuildable* Buildable) { ... });
//   HOOK_BEFORE(UKSWorkBench::TickProducing, [](auto& Scope, UKSWorkBench* Bench, float DeltaTime) { ... });

#include "Patching/NativeHook.h"

// The hook of Function, with Function as its hook id.
#define HOOK_OF(Function) THook<&Function, TEXT(#Function)>

// Parenthesised, so that the comma inside HOOK_OF survives being passed on to another macro.
#define HOOK_BEFORE(Function, ...) (HOOK_OF(Function)::AddBefore(nullptr, __VA_ARGS__))
#define HOOK_AFTER(Function, ...) (HOOK_OF(Function)::AddAfter(nullptr, __VA_ARGS__))
#define HOOK_BEFORE_VIRTUAL(Function, Sample, ...) (HOOK_OF(Function)::AddBefore(Sample, __VA_ARGS__))
#define HOOK_AFTER_VIRTUAL(Function, Sample, ...) (HOOK_OF(Function)::AddAfter(Sample, __VA_ARGS__))
#define UNHOOK(Function, Handle) (HOOK_OF(Function)::Remove(Handle))
