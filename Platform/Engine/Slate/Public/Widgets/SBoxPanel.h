// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SWidget.h"

// A row or column of slots: SNew(SVerticalBox) + SVerticalBox::Slot().AutoHeight()[ ... ].
class SLATE_API SBoxPanel : public SWidget
{
public:
	// One slot: its size rule (automatic or a share of what is left), padding and alignment.
	class SLATE_API FSlot : public FSlotBase
	{
	public:
		// A slot is bound to the widget that owns it when it is created.
		explicit FSlot(SWidget& InOwner)
			: FSlotBase(InOwner)
		{
		}

		// With bAutoSize the slot takes its child's desired size. Otherwise it gets a FillValue
		// share of what is left: fills of 1 and 3 get 1/4 and 3/4 of the remaining space.
		bool bAutoSize = false;
		float FillValue = 1.0f;
		float MaxSize = 0.0f;
	};

	// The arguments of a slot before it is added.
	template <typename DerivedType>
	struct TSlotArguments
	{
		// The null widget as the default means a slot never given content still attaches a valid
		// widget.
		TSharedRef<SWidget> _Widget = SNullWidget::NullWidget;
		FMargin _Padding;
		EHorizontalAlignment _HAlign = HAlign_Fill;
		EVerticalAlignment _VAlign = VAlign_Fill;
		// These defaults match FSlot's, so a slot whose arguments never set a size rule fills with
		// share 1.
		bool bAutoSize = false;
		float FillValue = 1.0f;
		float MaxSize = 0.0f;

		// Casts to the derived type so a chain keeps the derived setters, as in
		// Slot()[W].AutoHeight(). DerivedType must inherit from TSlotArguments<DerivedType>, which
		// the macro below guarantees.
		DerivedType& Me() { return *static_cast<DerivedType*>(this); }
		DerivedType& operator[](const TSharedRef<SWidget>& InWidget)
		{
			_Widget = InWidget;
			return Me();
		}
		// The underscore keeps this from being hidden by the Padding overloads that the macro
		// declares in the derived type; those overloads forward here.
		DerivedType& Padding_(const FMargin& InPadding)
		{
			_Padding = InPadding;
			return Me();
		}
	};

	// A slot added after the others once the statement that fills it ends:
	// Box->AddSlot().AutoHeight()[ Widget ];
	template <typename SlotArgumentsType>
	struct TScopedWidgetSlotArguments : public SlotArgumentsType
	{
		// Holds the owner by reference, so the owner must outlive this object.
		explicit TScopedWidgetSlotArguments(SBoxPanel& InOwner)
			: Owner(InOwner)
		{
		}
		// With the copy deleted (and so no implicit move), the object is never duplicated and the
		// destructor adds exactly one slot. Returning it from AddSlot relies on C++17 guaranteed
		// copy elision.
		TScopedWidgetSlotArguments(const TScopedWidgetSlotArguments&) = delete;
		// The slot is added when this temporary dies at the end of the full expression, so every
		// setter in that statement is seen. Binding the result to a named reference delays the add
		// until that name goes out of scope.
		~TScopedWidgetSlotArguments() { Owner.AddSlotFromArguments(static_cast<const SlotArgumentsType&>(*this)); }

		SBoxPanel& Owner;
	};

	FChildren* GetChildren() override { return &Children; }
	int32 NumSlots() const { return Children.Num(); }
	// A const method that still hands out a mutable slot; Index must be valid.
	FSlot& GetSlot(int32 Index) const { return Children.GetSlot(Index); }
	// Drops every slot, and with them every child.
	void ClearChildren() { Children.Empty(); }
	int32 RemoveSlot(const TSharedRef<SWidget>& SlotWidget);

protected:
	// Protected, so only derived boxes such as SHorizontalBox and SVerticalBox can be constructed.
	SBoxPanel();

	// Appends a slot at the end, copies padding, alignment and size rule from the arguments,
	// attaches the widget last, and returns the new slot. It works for any argument type that has
	// these members.
	template <typename ArgsType>
	FSlot& AddSlotFromArguments(const ArgsType& Args)
	{
		FSlot& NewSlot = Children.AddSlot();
		NewSlot.SlotPadding = Args._Padding;
		NewSlot.HAlignment = Args._HAlign;
		NewSlot.VAlignment = Args._VAlign;
		NewSlot.bAutoSize = Args.bAutoSize;
		NewSlot.FillValue = Args.FillValue;
		NewSlot.MaxSize = Args.MaxSize;
		NewSlot.AttachWidget(Args._Widget);
		return NewSlot;
	}

	// Slots are kept in add order; that order is the order of the row or column.
	TPanelChildren<FSlot> Children;
};

// Generates the slot-argument type with axis-specific setter names. The last size call wins:
// AutoWidth().FillWidth(2) ends as fill 2, while FillWidth(2).AutoWidth() ends auto-sized, with
// the stored 2 left unused. The max setter never changes bAutoSize.
#define ZEV_BOX_SLOT_ARGUMENTS(SlotArgsType, AutoName, FillName, MaxName)                                              \
	struct SlotArgsType : public SBoxPanel::TSlotArguments<SlotArgsType>                                               \
	{                                                                                                                  \
		SlotArgsType& AutoName()                                                                                       \
		{                                                                                                              \
			bAutoSize = true;                                                                                          \
			return *this;                                                                                              \
		}                                                                                                              \
		SlotArgsType& FillName(float InFill)                                                                           \
		{                                                                                                              \
			bAutoSize = false;                                                                                         \
			FillValue = InFill;                                                                                        \
			return *this;                                                                                              \
		}                                                                                                              \
		SlotArgsType& MaxName(float InMax)                                                                             \
		{                                                                                                              \
			MaxSize = InMax;                                                                                           \
			return *this;                                                                                              \
		}                                                                                                              \
		SlotArgsType& Padding(const FMargin& InPadding) { return Padding_(InPadding); }                                \
		SlotArgsType& Padding(float Left, float Top, float Right, float Bottom)                                        \
		{                                                                                                              \
			return Padding_(FMargin(Left, Top, Right, Bottom));                                                        \
		}                                                                                                              \
		SlotArgsType& HAlign(EHorizontalAlignment InHAlign)                                                            \
		{                                                                                                              \
			this->_HAlign = InHAlign;                                                                                  \
			return *this;                                                                                              \
		}                                                                                                              \
		SlotArgsType& VAlign(EVerticalAlignment InVAlign)                                                              \
		{                                                                                                              \
			this->_VAlign = InVAlign;                                                                                  \
			return *this;                                                                                              \
		}                                                                                                              \
	};

class SLATE_API SHorizontalBox : public SBoxPanel
{
public:
	// Expands to FSlotArguments with AutoWidth, FillWidth and MaxWidth as its setters.
	ZEV_BOX_SLOT_ARGUMENTS(FSlotArguments, AutoWidth, FillWidth, MaxWidth)

	static FSlotArguments Slot() { return FSlotArguments(); }

	SLATE_BEGIN_ARGS(SHorizontalBox) {}
	// Collects copies of the slot arguments, in the order of the + calls.
	TArray<FSlotArguments> _Slots;
	FArguments& operator+(const FSlotArguments& InSlot)
	{
		_Slots.Add(InSlot);
		return *this;
	}
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);
	using FScopedWidgetSlotArguments = TScopedWidgetSlotArguments<FSlotArguments>;
	// The slot is appended only when the returned object is destroyed, so it lands after every
	// slot that exists by then.
	FScopedWidgetSlotArguments AddSlot() { return FScopedWidgetSlotArguments(*this); }
};

class SLATE_API SVerticalBox : public SBoxPanel
{
public:
	// Expands to FSlotArguments with AutoHeight, FillHeight and MaxHeight as its setters.
	ZEV_BOX_SLOT_ARGUMENTS(FSlotArguments, AutoHeight, FillHeight, MaxHeight)

	static FSlotArguments Slot() { return FSlotArguments(); }

	SLATE_BEGIN_ARGS(SVerticalBox) {}
	TArray<FSlotArguments> _Slots;
	// Appends a copy and returns *this, so + calls chain in declaration order.
	FArguments& operator+(const FSlotArguments& InSlot)
	{
		_Slots.Add(InSlot);
		return *this;
	}
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);
	using FScopedWidgetSlotArguments = TScopedWidgetSlotArguments<FSlotArguments>;
	// As in SHorizontalBox, the slot is added at the end when the returned temporary dies.
	FScopedWidgetSlotArguments AddSlot() { return FScopedWidgetSlotArguments(*this); }
};
