// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Containers/ArrayView.h"
#include "Editor/WeftaTree/ZEVWeftaTreeItem.h"

#include <initializer_list>

class FAdvancedPreviewScene;
class IZEVWeftaEditor;
class IZEVWeftaTree;
class USceneComponent;

DECLARE_DELEGATE_RetVal_TwoParams(EZEVWeftaTreeFilterResult, FOnFilterZEVWeftaTreeItem, const FZEVWeftaTreeFilterArgs&,
	const TSharedPtr<IZEVWeftaTreeItem>&);

// Where a build puts its items: the roots, and every item in the order it was added. The output
// fills the two arrays it is given and owns neither.
class ZEVWEFTAEDITOR_API FZEVWeftaTreeBuilderOutput
{
public:
	FZEVWeftaTreeBuilderOutput(
		TArray<TSharedPtr<IZEVWeftaTreeItem>>& InItems, TArray<TSharedPtr<IZEVWeftaTreeItem>>& InLinearItems);

	// Adds the item under the first listed item named ParentName of one of ParentTypes (any type
	// when the list is empty), or as a root when there is none; bAddToHead puts it first among its
	// siblings. Every item is appended to the linear list.
	void Add(const TSharedPtr<IZEVWeftaTreeItem>& Item, const FName& ParentName, TArrayView<const FName> ParentTypes,
		bool bAddToHead = false);
	void Add(const TSharedPtr<IZEVWeftaTreeItem>& Item, const FName& ParentName, const FName& ParentType,
		bool bAddToHead = false);
	void Add(const TSharedPtr<IZEVWeftaTreeItem>& Item, const FName& ParentName,
		std::initializer_list<FName> ParentTypes, bool bAddToHead = false);

	// The first listed item with that attach name and one of the types (any type when none is given).
	TSharedPtr<IZEVWeftaTreeItem> Find(const FName& Name, TArrayView<const FName> Types) const;
	TSharedPtr<IZEVWeftaTreeItem> Find(const FName& Name, const FName& Type) const;
	TSharedPtr<IZEVWeftaTreeItem> Find(const FName& Name, std::initializer_list<FName> Types) const;

private:
	TArray<TSharedPtr<IZEVWeftaTreeItem>>& Items;
	TArray<TSharedPtr<IZEVWeftaTreeItem>>& LinearItems;
};

struct FZEVWeftaTreeBuilderArgs
{
	// The object types the builder adds (bits of WeftaObjectType).
	uint32 ObjectMask = 30;
};

class ZEVWEFTAEDITOR_API IZEVWeftaTreeBuilder
{
public:
	virtual ~IZEVWeftaTreeBuilder() = default;
	virtual void Initialize(const TSharedRef<IZEVWeftaTree>& InTree, TWeakPtr<FAdvancedPreviewScene> InPreviewScene,
		FOnFilterZEVWeftaTreeItem InOnFilterTreeItem) = 0;
	virtual void Build(FZEVWeftaTreeBuilderOutput& Output) = 0;
	virtual void Filter(const FZEVWeftaTreeFilterArgs& InArgs, const TArray<TSharedPtr<IZEVWeftaTreeItem>>& InItems,
		TArray<TSharedPtr<IZEVWeftaTreeItem>>& OutFilteredItems) = 0;
	virtual EZEVWeftaTreeFilterResult FilterItem(
		const FZEVWeftaTreeFilterArgs& InArgs, const TSharedPtr<IZEVWeftaTreeItem>& InItem) = 0;
};

// Makes one root row per preview component of each object type in the mask (garments, avatars,
// outfits, props, in that order) and one "Fur" row per groom component attached below it.
// Components of other classes end the walk: neither they nor anything below them get rows.
class ZEVWEFTAEDITOR_API FZEVWeftaTreeBuilder : public IZEVWeftaTreeBuilder
{
public:
	explicit FZEVWeftaTreeBuilder(const FZEVWeftaTreeBuilderArgs& InBuilderArgs);
	FZEVWeftaTreeBuilder(const FZEVWeftaTreeBuilder& Other);
	FZEVWeftaTreeBuilder(FZEVWeftaTreeBuilder&& Other);
	FZEVWeftaTreeBuilder& operator=(const FZEVWeftaTreeBuilder& Other);
	FZEVWeftaTreeBuilder& operator=(FZEVWeftaTreeBuilder&& Other);

	void Initialize(const TSharedRef<IZEVWeftaTree>& InTree, TWeakPtr<FAdvancedPreviewScene> InPreviewScene,
		FOnFilterZEVWeftaTreeItem InOnFilterTreeItem) override;
	void Build(FZEVWeftaTreeBuilderOutput& Output) override;
	void Filter(const FZEVWeftaTreeFilterArgs& InArgs, const TArray<TSharedPtr<IZEVWeftaTreeItem>>& InItems,
		TArray<TSharedPtr<IZEVWeftaTreeItem>>& OutFilteredItems) override;
	EZEVWeftaTreeFilterResult FilterItem(
		const FZEVWeftaTreeFilterArgs& InArgs, const TSharedPtr<IZEVWeftaTreeItem>& InItem) override;

	void AddTreeItem(FZEVWeftaTreeBuilderOutput& Output, ZevWeftaCore::WeftaObjectType ObjectType);
	void AddTreeItem(
		FZEVWeftaTreeBuilderOutput& Output, USceneComponent* Component, TSharedPtr<IZEVWeftaTreeItem> ParentItem);
	EZEVWeftaTreeFilterResult FilterRecursive(const FZEVWeftaTreeFilterArgs& InArgs,
		const TSharedPtr<IZEVWeftaTreeItem>& InItem, TArray<TSharedPtr<IZEVWeftaTreeItem>>& OutFilteredItems);

private:
	uint32 ObjectMask;
	FOnFilterZEVWeftaTreeItem OnFilterTreeItem;
	TWeakPtr<IZEVWeftaTree> Tree;
	TWeakPtr<IZEVWeftaEditor> Editor;
	TWeakPtr<FAdvancedPreviewScene> PreviewScene;
};
