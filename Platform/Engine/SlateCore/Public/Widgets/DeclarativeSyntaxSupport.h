// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Layout/Visibility.h"
#include "Misc/Attribute.h"
#include "Types/ISlateMetaData.h"
#include "Widgets/SWidget.h"

#include <tuple>
#include <utility>

// The arguments every widget takes.
struct FSlateBaseNamedArgs
{
	// Left as None unless Tag() is called; these base fields reach the widget through
	// SWidgetConstruct, which TSlateDecl calls with the full FArguments before Construct.
	FName _Tag;
	TAttribute<FText> _ToolTipText;
	// Defaults: a widget whose arguments never set these is enabled and visible.
	TAttribute<bool> _IsEnabled = true;
	TAttribute<EVisibility> _Visibility = EVisibility::Visible;
	// Appended in the order of the AddMetaData calls; adding two entries of the same type keeps
	// both.
	TArray<TSharedRef<ISlateMetaData>> MetaData;
};

// WidgetType::FArguments must derive from this class (SLATE_BEGIN_ARGS does that), because every
// setter returns Me(), a downcast to that derived type.
template <typename WidgetType>
struct TSlateBaseNamedArgs : public FSlateBaseNamedArgs
{
	using WidgetArgsType = typename WidgetType::FArguments;

	// Returning the derived type lets widget-specific setters follow base ones in a single chain,
	// e.g. FArguments().Tag("Ok").Text(...); a base-typed return would hide Text.
	WidgetArgsType& Me() { return *static_cast<WidgetArgsType*>(this); }

	WidgetArgsType& Tag(FName InTag)
	{
		_Tag = InTag;
		return Me();
	}
	WidgetArgsType& ToolTipText(const TAttribute<FText>& InToolTipText)
	{
		_ToolTipText = InToolTipText;
		return Me();
	}
	// Keeps the given shared reference itself, so several widgets built with the same reference
	// share one metadata object.
	WidgetArgsType& AddMetaData(const TSharedRef<ISlateMetaData>& InMetaData)
	{
		MetaData.Add(InMetaData);
		return Me();
	}
	// Builds the metadata from one forwarded argument, e.g.
	// AddMetaData<FTagMetaData>(TEXT("OkButton")) calls the FTagMetaData(const TCHAR*)
	// constructor.
	template <typename MetaDataType, typename ArgType>
	WidgetArgsType& AddMetaData(ArgType&& InArg)
	{
		MetaData.Add(MakeShared<MetaDataType>(Forward<ArgType>(InArg)));
		return Me();
	}
	// Binds the const method through CreateSP, so the tooltip is read by calling the method each
	// time the attribute is queried rather than once now.
	template <typename SourceType>
	WidgetArgsType& ToolTipText(SourceType* InObject, FText (SourceType::*InMethod)() const)
	{
		_ToolTipText = TAttribute<FText>::Create(TAttribute<FText>::FGetter::CreateSP(InObject, InMethod));
		return Me();
	}
	// Takes a constant or an already bound attribute; the base default is true.
	WidgetArgsType& IsEnabled(const TAttribute<bool>& InIsEnabled)
	{
		_IsEnabled = InIsEnabled;
		return Me();
	}
	// Same binding as the ToolTipText overload: the method is called whenever the enabled state is
	// read.
	template <typename SourceType>
	WidgetArgsType& IsEnabled(SourceType* InObject, bool (SourceType::*InMethod)() const)
	{
		_IsEnabled = TAttribute<bool>::Create(TAttribute<bool>::FGetter::CreateSP(InObject, InMethod));
		return Me();
	}
	// The functor is moved into the attribute, so the caller's TFunction is left empty.
	WidgetArgsType& IsEnabled_Lambda(TFunction<bool()>&& InFunctor)
	{
		_IsEnabled = TAttribute<bool>::Create(MoveTemp(InFunctor));
		return Me();
	}
	// The functor is moved into the attribute and called on each read of the visibility.
	WidgetArgsType& Visibility_Lambda(TFunction<EVisibility()>&& InFunctor)
	{
		_Visibility = TAttribute<EVisibility>::Create(MoveTemp(InFunctor));
		return Me();
	}
	WidgetArgsType& Visibility(const TAttribute<EVisibility>& InVisibility)
	{
		_Visibility = InVisibility;
		return Me();
	}
	// The method is called on each read, so visibility can follow the source object's state
	// without being set again.
	template <typename SourceType>
	WidgetArgsType& Visibility(SourceType* InObject, EVisibility (SourceType::*InMethod)() const)
	{
		_Visibility = TAttribute<EVisibility>::Create(TAttribute<EVisibility>::FGetter::CreateSP(InObject, InMethod));
		return Me();
	}
};

// A slot argument that always holds a widget (the null widget until one is given).
struct TAlwaysValidWidget
{
	// Slot arguments start as the shared null widget, so a slot nobody filled still holds a widget
	// instead of null.
	TSharedRef<SWidget> Widget = SNullWidget::NullWidget;
};

// Declares a widget's arguments: SLATE_BEGIN_ARGS(SFoo) : _Bar(1) {} SLATE_ARGUMENT(...) SLATE_END_ARGS()
#define SLATE_BEGIN_ARGS(WidgetType)                                                                                   \
public:                                                                                                                \
	struct FArguments : public TSlateBaseNamedArgs<WidgetType>                                                         \
	{                                                                                                                  \
		typedef FArguments WidgetArgsType;                                                                             \
		FArguments()

// Closes the FArguments struct that SLATE_BEGIN_ARGS opened; the constructor initialisers and
// body, then the argument macros, go between the two macros.
#define SLATE_END_ARGS()                                                                                               \
	}                                                                                                                  \
	;

// Declares the value _ArgName and a setter ArgName that copies its argument; *this is FArguments
// because the setter is expanded inside that struct.
#define SLATE_ARGUMENT(ArgType, ArgName)                                                                               \
	ArgType _##ArgName;                                                                                                \
	WidgetArgsType& ArgName(ArgType InArg)                                                                             \
	{                                                                                                                  \
		_##ArgName = InArg;                                                                                            \
		return *this;                                                                                                  \
	}

// SLATE_ATTRIBUTE(FText, Text) gives the member _Text and three setters: Text(value or attribute),
// Text(object, const method) bound with CreateSP, and Text_Lambda(functor), each replacing the
// previous binding.
#define SLATE_ATTRIBUTE(AttrType, AttrName)                                                                            \
	TAttribute<AttrType> _##AttrName;                                                                                  \
	WidgetArgsType& AttrName(const TAttribute<AttrType>& InAttribute)                                                  \
	{                                                                                                                  \
		_##AttrName = InAttribute;                                                                                     \
		return *this;                                                                                                  \
	}                                                                                                                  \
	template <typename SourceType>                                                                                     \
	WidgetArgsType& AttrName(SourceType* InObject, AttrType (SourceType::*InMethod)() const)                           \
	{                                                                                                                  \
		_##AttrName = TAttribute<AttrType>::Create(TAttribute<AttrType>::FGetter::CreateSP(InObject, InMethod));       \
		return *this;                                                                                                  \
	}                                                                                                                  \
	WidgetArgsType& AttrName##_Lambda(TFunction<AttrType()>&& InFunctor)                                               \
	{                                                                                                                  \
		_##AttrName = TAttribute<AttrType>::Create(MoveTemp(InFunctor));                                               \
		return *this;                                                                                                  \
	}

// The object-and-method overload forwards any extra Vars to CreateSP, so they are bound into the
// delegate when it is made and passed on every call; the _Lambda form forwards the functor to
// CreateLambda.
#define SLATE_EVENT(DelegateName, EventName)                                                                           \
	DelegateName _##EventName;                                                                                         \
	WidgetArgsType& EventName(const DelegateName& InDelegate)                                                          \
	{                                                                                                                  \
		_##EventName = InDelegate;                                                                                     \
		return *this;                                                                                                  \
	}                                                                                                                  \
	template <typename UserClass, typename MethodType, typename... VarTypes>                                           \
	WidgetArgsType& EventName(UserClass* InUserObject, MethodType InFunc, VarTypes... Vars)                            \
	{                                                                                                                  \
		_##EventName = DelegateName::CreateSP(InUserObject, InFunc, Vars...);                                          \
		return *this;                                                                                                  \
	}                                                                                                                  \
	template <typename FunctorType>                                                                                    \
	WidgetArgsType& EventName##_Lambda(FunctorType&& InFunctor)                                                        \
	{                                                                                                                  \
		_##EventName = DelegateName::CreateLambda(Forward<FunctorType>(InFunctor));                                    \
		return *this;                                                                                                  \
	}

// The slot filled by SNew(SFoo)[ Child ] or .Content()[ Child ].
#define SLATE_DEFAULT_SLOT(DeclarationType, SlotName)                                                                  \
	TAlwaysValidWidget _##SlotName;                                                                                    \
	DeclarationType& operator[](const TSharedRef<SWidget>& InChild)                                                    \
	{                                                                                                                  \
		_##SlotName.Widget = InChild;                                                                                  \
		return *this;                                                                                                  \
	}                                                                                                                  \
	SLATE_NAMED_SLOT_FUNCTIONS(DeclarationType, SlotName)

// A slot filled by .SlotName()[ Child ] or .SlotName(Child).
#define SLATE_NAMED_SLOT(DeclarationType, SlotName)                                                                    \
	TAlwaysValidWidget _##SlotName;                                                                                    \
	SLATE_NAMED_SLOT_FUNCTIONS(DeclarationType, SlotName)

// SlotName() returns a small helper that holds a reference to the arguments; its operator[] stores
// the child and returns those arguments, so .Content()[ SNew(SFoo) ].Other(...) keeps chaining.
// The helper is for immediate use within the expression.
#define SLATE_NAMED_SLOT_FUNCTIONS(DeclarationType, SlotName)                                                          \
	struct F##SlotName##NamedSlot                                                                                      \
	{                                                                                                                  \
		DeclarationType& Args;                                                                                         \
		DeclarationType& operator[](const TSharedRef<SWidget>& InChild) const                                          \
		{                                                                                                              \
			Args._##SlotName.Widget = InChild;                                                                         \
			return Args;                                                                                               \
		}                                                                                                              \
	};                                                                                                                 \
	F##SlotName##NamedSlot SlotName()                                                                                  \
	{                                                                                                                  \
		return F##SlotName##NamedSlot{*this};                                                                          \
	}                                                                                                                  \
	DeclarationType& SlotName(const TSharedRef<SWidget>& InChild)                                                      \
	{                                                                                                                  \
		_##SlotName.Widget = InChild;                                                                                  \
		return *this;                                                                                                  \
	}

// A new widget with its arguments, made by SNew and SAssignNew.
template <typename WidgetType, typename RequiredArgsType>
struct TSlateDecl
{
	// The widget object is created here, default-constructed, before any argument is known; the
	// required constructor arguments are moved into the tuple until <<= runs.
	TSlateDecl(const ANSICHAR* InType, RequiredArgsType&& InRequiredArgs)
		: Type(InType)
		, Widget(MakeShared<WidgetType>())
		, RequiredArgs(MoveTemp(InRequiredArgs))
	{
	}

	// Callable only on the temporary declaration; it fills the caller's pointer before Construct
	// runs and hands the declaration on as an rvalue, which <<= requires.
	template <typename ExposeAsWidgetType>
	TSlateDecl&& Expose(TSharedPtr<ExposeAsWidgetType>& OutVarToInit) &&
	{
		OutVarToInit = Widget;
		return MoveTemp(*this);
	}

	// Same as the TSharedPtr overload; ExposeAsWidgetType must be a type that WidgetType's shared
	// reference converts to.
	template <typename ExposeAsWidgetType>
	TSlateDecl&& Expose(TSharedRef<ExposeAsWidgetType>& OutVarToInit) &&
	{
		OutVarToInit = Widget;
		return MoveTemp(*this);
	}

	// <<= binds more loosely than member calls and [], so the whole FArguments chain to its right
	// is finished before this runs. The order matters: base fields are applied first, then
	// Construct gets the arguments followed by the required ones unpacked from the tuple, e.g.
	// SNew(SFoo, 3, Name) calls Construct(InArgs, 3, Name).
	TSharedRef<WidgetType> operator<<=(const typename WidgetType::FArguments& InArgs) &&
	{
		Widget->SWidgetConstruct(Type, InArgs);
		std::apply(
			[this, &InArgs](auto&... Args) {
			// The required arguments are passed as lvalues from the stored tuple, so Construct
			// must accept them by value or by const or non-const reference.
			Widget->Construct(InArgs, Args...);
			},
			RequiredArgs);
		// The same widget made in the constructor is returned, now constructed.
		return Widget;
	}

	// Stringised by SNew from the widget type token, e.g. "SButton".
	const ANSICHAR* Type;
	TSharedRef<WidgetType> Widget;
	RequiredArgsType RequiredArgs;
};

// WidgetType is given explicitly; RequiredArgsType is deduced from the tuple SNew builds, which
// arrives as a temporary and is moved into the declaration.
template <typename WidgetType, typename RequiredArgsType>
TSlateDecl<WidgetType, RequiredArgsType> MakeTDecl(const ANSICHAR* InType, RequiredArgsType&& InRequiredArgs)
{
	return TSlateDecl<WidgetType, RequiredArgsType>(InType, MoveTemp(InRequiredArgs));
}

// std::make_tuple decays the extra arguments, so required arguments are stored by value until
// Construct is called.
#define SNew(WidgetType, ...)                                                                                          \
	MakeTDecl<WidgetType>(#WidgetType, std::make_tuple(__VA_ARGS__)) <<= typename WidgetType::FArguments()

// ExposeAs must be a TSharedPtr or TSharedRef variable; it is assigned before Construct runs, and
// the macro still yields the constructed TSharedRef.
#define SAssignNew(ExposeAs, WidgetType, ...)                                                                          \
	MakeTDecl<WidgetType>(#WidgetType, std::make_tuple(__VA_ARGS__)).Expose(ExposeAs) <<=                              \
		typename WidgetType::FArguments()
