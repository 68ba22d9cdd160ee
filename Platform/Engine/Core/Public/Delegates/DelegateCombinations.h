/*
 * Provides the macros that name delegate, multicast delegate and event types for a signature, each
 * expanding to one typedef or class declaration that needs a trailing semicolon. Every numbered
 * form funnels into one of the three FUNC_ macros, passing void as the return type, except the
 * RetVal forms, which take the return type as their first argument. Multicast delegates and events
 * get no return-value forms here.
 */
#pragma once

#include "Delegates/DelegateBase.h"
#include "Delegates/MulticastDelegateBase.h"

// Declaration macros, used with a trailing semicolon: DECLARE_DELEGATE_OneParam(FOnPicked, int32);

#define FUNC_DECLARE_DELEGATE(DelegateName, ReturnType, ...) typedef TDelegate<ReturnType(__VA_ARGS__)> DelegateName
// ReturnType is passed through, but every DECLARE_MULTICAST macro below supplies void.
#define FUNC_DECLARE_MULTICAST_DELEGATE(MulticastDelegateName, ReturnType, ...)                                        \
	typedef TMulticastDelegate<ReturnType(__VA_ARGS__)> MulticastDelegateName

// An event is a multicast delegate that only its owning class may broadcast.
#define FUNC_DECLARE_EVENT(OwningType, EventName, ReturnType, ...)                                                     \
	class EventName : public TMulticastDelegate<ReturnType(__VA_ARGS__)>                                               \
	{                                                                                                                  \
		friend class OwningType;                                                                                       \
                                                                                                                       \
	protected:                                                                                                         \
		using TMulticastDelegate<ReturnType(__VA_ARGS__)>::Broadcast;                                                  \
	}

// With no parameter types the variadic part is empty, giving TDelegate<void()>.
#define DECLARE_DELEGATE(DelegateName) FUNC_DECLARE_DELEGATE(DelegateName, void)
// Example: DECLARE_DELEGATE_OneParam(FOnPicked, int32) becomes typedef TDelegate<void(int32)>
// FOnPicked.
#define DECLARE_DELEGATE_OneParam(DelegateName, Param1Type) FUNC_DECLARE_DELEGATE(DelegateName, void, Param1Type)
#define DECLARE_DELEGATE_TwoParams(DelegateName, Param1Type, Param2Type)                                               \
	FUNC_DECLARE_DELEGATE(DelegateName, void, Param1Type, Param2Type)
#define DECLARE_DELEGATE_ThreeParams(DelegateName, Param1Type, Param2Type, Param3Type)                                 \
	FUNC_DECLARE_DELEGATE(DelegateName, void, Param1Type, Param2Type, Param3Type)
#define DECLARE_DELEGATE_FourParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type)                      \
	FUNC_DECLARE_DELEGATE(DelegateName, void, Param1Type, Param2Type, Param3Type, Param4Type)
// Parameter types become the call's own arguments in the order listed; payloads given at bind time
// follow them.
#define DECLARE_DELEGATE_FiveParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type)          \
	FUNC_DECLARE_DELEGATE(DelegateName, void, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type)

// Unlike the other forms, the return type comes before the delegate name.
#define DECLARE_DELEGATE_RetVal(ReturnValueType, DelegateName) FUNC_DECLARE_DELEGATE(DelegateName, ReturnValueType)
// Example: DECLARE_DELEGATE_RetVal_OneParam(bool, FCanPick, int32) gives TDelegate<bool(int32)>,
// which has no ExecuteIfBound because that needs a void return.
#define DECLARE_DELEGATE_RetVal_OneParam(ReturnValueType, DelegateName, Param1Type)                                    \
	FUNC_DECLARE_DELEGATE(DelegateName, ReturnValueType, Param1Type)
#define DECLARE_DELEGATE_RetVal_TwoParams(ReturnValueType, DelegateName, Param1Type, Param2Type)                       \
	FUNC_DECLARE_DELEGATE(DelegateName, ReturnValueType, Param1Type, Param2Type)
#define DECLARE_DELEGATE_RetVal_ThreeParams(ReturnValueType, DelegateName, Param1Type, Param2Type, Param3Type)         \
	FUNC_DECLARE_DELEGATE(DelegateName, ReturnValueType, Param1Type, Param2Type, Param3Type)
// Split over lines for length only; it expands like the shorter forms.
#define DECLARE_DELEGATE_RetVal_FourParams(                                                                            \
	ReturnValueType, DelegateName, Param1Type, Param2Type, Param3Type, Param4Type)                                     \
	FUNC_DECLARE_DELEGATE(DelegateName, ReturnValueType, Param1Type, Param2Type, Param3Type, Param4Type)
#define DECLARE_DELEGATE_RetVal_FiveParams(                                                                            \
	ReturnValueType, DelegateName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type)                         \
	FUNC_DECLARE_DELEGATE(DelegateName, ReturnValueType, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type)

// Expands to typedef TMulticastDelegate<void()> with the given name.
#define DECLARE_MULTICAST_DELEGATE(DelegateName) FUNC_DECLARE_MULTICAST_DELEGATE(DelegateName, void)
#define DECLARE_MULTICAST_DELEGATE_OneParam(DelegateName, Param1Type)                                                  \
	FUNC_DECLARE_MULTICAST_DELEGATE(DelegateName, void, Param1Type)
#define DECLARE_MULTICAST_DELEGATE_TwoParams(DelegateName, Param1Type, Param2Type)                                     \
	FUNC_DECLARE_MULTICAST_DELEGATE(DelegateName, void, Param1Type, Param2Type)
#define DECLARE_MULTICAST_DELEGATE_ThreeParams(DelegateName, Param1Type, Param2Type, Param3Type)                       \
	FUNC_DECLARE_MULTICAST_DELEGATE(DelegateName, void, Param1Type, Param2Type, Param3Type)
#define DECLARE_MULTICAST_DELEGATE_FourParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type)            \
	FUNC_DECLARE_MULTICAST_DELEGATE(DelegateName, void, Param1Type, Param2Type, Param3Type, Param4Type)
#define DECLARE_MULTICAST_DELEGATE_FiveParams(                                                                         \
	DelegateName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type)                                          \
	FUNC_DECLARE_MULTICAST_DELEGATE(DelegateName, void, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type)

// Expands to a class, not a typedef, so each event is its own type, and the friend declaration
// lets OwningType call the protected Broadcast.
#define DECLARE_EVENT(OwningType, EventName) FUNC_DECLARE_EVENT(OwningType, EventName, void)
// Example: DECLARE_EVENT_OneParam(FPicker, FOnPicked, int32) declares class FOnPicked deriving
// from TMulticastDelegate<void(int32)>, which FPicker may broadcast.
#define DECLARE_EVENT_OneParam(OwningType, EventName, Param1Type)                                                      \
	FUNC_DECLARE_EVENT(OwningType, EventName, void, Param1Type)
#define DECLARE_EVENT_TwoParams(OwningType, EventName, Param1Type, Param2Type)                                         \
	FUNC_DECLARE_EVENT(OwningType, EventName, void, Param1Type, Param2Type)
#define DECLARE_EVENT_ThreeParams(OwningType, EventName, Param1Type, Param2Type, Param3Type)                           \
	FUNC_DECLARE_EVENT(OwningType, EventName, void, Param1Type, Param2Type, Param3Type)
#define DECLARE_EVENT_FourParams(OwningType, EventName, Param1Type, Param2Type, Param3Type, Param4Type)                \
	FUNC_DECLARE_EVENT(OwningType, EventName, void, Param1Type, Param2Type, Param3Type, Param4Type)
// Five parameters is the largest arity these macros provide.
#define DECLARE_EVENT_FiveParams(OwningType, EventName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type)    \
	FUNC_DECLARE_EVENT(OwningType, EventName, void, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type)
