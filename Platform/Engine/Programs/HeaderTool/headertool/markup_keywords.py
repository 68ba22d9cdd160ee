"""What each UCLASS, USTRUCT, UENUM and UPROPERTY specifier means.

Specifiers are case-insensitive, as in the engine. A specifier missing from
these tables is an error, so that nothing is silently ignored.
"""

from .errors import HeaderToolError

# UPROPERTY specifiers without a value: the CPF_ flags they set.
PROPERTY_FLAGS = {
    "editanywhere": ["CPF_Edit"],
    "editdefaultsonly": ["CPF_Edit", "CPF_DisableEditOnInstance"],
    "editinstanceonly": ["CPF_Edit", "CPF_DisableEditOnTemplate"],
    "visibleanywhere": ["CPF_Edit", "CPF_EditConst"],
    "visibledefaultsonly": ["CPF_Edit", "CPF_EditConst", "CPF_DisableEditOnInstance"],
    "visibleinstanceonly": ["CPF_Edit", "CPF_EditConst", "CPF_DisableEditOnTemplate"],
    "blueprintreadwrite": ["CPF_BlueprintVisible"],
    "blueprintreadonly": ["CPF_BlueprintVisible", "CPF_BlueprintReadOnly"],
    "blueprintassignable": ["CPF_BlueprintAssignable"],
    "blueprintcallable": ["CPF_BlueprintCallable"],
    "blueprintauthorityonly": ["CPF_BlueprintAuthorityOnly"],
    "transient": ["CPF_Transient"],
    "duplicatetransient": ["CPF_DuplicateTransient"],
    "nonpieduplicatetransient": ["CPF_NonPIEDuplicateTransient"],
    "textexporttransient": ["CPF_TextExportTransient"],
    "nontransactional": ["CPF_NonTransactional"],
    "skipserialization": ["CPF_SkipSerialization"],
    "config": ["CPF_Config"],
    "globalconfig": ["CPF_GlobalConfig", "CPF_Config"],
    "instanced": ["CPF_PersistentInstance", "CPF_ExportObject", "CPF_InstancedReference"],
    "export": ["CPF_ExportObject"],
    "editfixedsize": ["CPF_EditFixedSize"],
    "noclear": ["CPF_NoClear"],
    "simpledisplay": ["CPF_SimpleDisplay"],
    "advanceddisplay": ["CPF_AdvancedDisplay"],
    "assetregistrysearchable": ["CPF_AssetRegistrySearchable"],
    "savegame": ["CPF_SaveGame"],
    "interp": ["CPF_Edit", "CPF_BlueprintVisible", "CPF_Interp"],
}

# UPROPERTY specifiers that imply metadata as well as flags.
PROPERTY_IMPLIED_METADATA = {
    "instanced": {"EditInline": "true"},
}

# UCLASS specifiers without a value: the CLASS_ flags they set.
CLASS_FLAGS = {
    "abstract": ["CLASS_Abstract"],
    "minimalapi": ["CLASS_MinimalAPI"],
    "transient": ["CLASS_Transient"],
    "defaultconfig": ["CLASS_DefaultConfig"],
    "globaluserconfig": ["CLASS_GlobalUserConfig"],
    "projectuserconfig": ["CLASS_ProjectUserConfig"],
    "perobjectconfig": ["CLASS_PerObjectConfig"],
    "configdonotcheckdefaults": ["CLASS_ConfigDoNotCheckDefaults"],
    "editinlinenew": ["CLASS_EditInlineNew"],
    "notplaceable": ["CLASS_NotPlaceable"],
    "hidedropdown": ["CLASS_HideDropDown"],
    "hidden": ["CLASS_Hidden"],
    "deprecated": ["CLASS_Deprecated"],
    "defaulttoinstanced": ["CLASS_DefaultToInstanced"],
    "collapsecategories": ["CLASS_CollapseCategories"],
    "const": ["CLASS_Const"],
    "optional": ["CLASS_Optional"],
}

# Specifiers that undo an inherited flag; the runtime clears these bits after
# merging the super class's inheritable flags.
CLASS_CLEARED_FLAGS = {
    "nontransient": ["CLASS_Transient"],
    "placeable": ["CLASS_NotPlaceable"],
    "noteditinlinenew": ["CLASS_EditInlineNew"],
    "dontcollapsecategories": ["CLASS_CollapseCategories"],
}

CLASS_METADATA = {
    "blueprinttype": ("BlueprintType", "true"),
    "notblueprinttype": ("NotBlueprintType", "true"),
    "blueprintable": ("IsBlueprintBase", "true"),
    "notblueprintable": ("IsBlueprintBase", "false"),
}

# Specifiers with a list value, kept as space-separated metadata.
CLASS_LIST_METADATA = {
    "hidecategories": "HideCategories",
    "showcategories": "ShowCategories",
    "autoexpandcategories": "AutoExpandCategories",
    "autocollapsecategories": "AutoCollapseCategories",
    "classgroup": "ClassGroupNames",
    "hidefunctions": "HideFunctions",
}

STRUCT_METADATA = {
    "blueprinttype": ("BlueprintType", "true"),
    "atomic": ("Atomic", "true"),
    "immutable": ("Immutable", "true"),
}

ENUM_FLAGS = {"flags": ["EEnumFlags::Flags"]}
ENUM_METADATA = {"blueprinttype": ("BlueprintType", "true")}


def _as_text(value):
    if isinstance(value, list):
        return " ".join(value)
    return value


def _merge_meta(path, metadata, key, value, line):
    if not isinstance(value, dict):
        raise HeaderToolError(path, line, f"'{key}' expects a list of metadata, as meta=(Key=Value, ...)")
    metadata.update(value)


def property_specifiers(path, specifiers):
    """Returns (CPF flag names, metadata) for a UPROPERTY's specifier list."""
    flags, metadata = [], {}
    for key, value, line in specifiers:
        lower = key.lower()
        if lower == "meta":
            _merge_meta(path, metadata, key, value, line)
        elif lower == "category":
            if not isinstance(value, str) or not value:
                raise HeaderToolError(path, line, "Category needs a value, as Category=\"Name\"")
            metadata["Category"] = value
        elif lower in PROPERTY_FLAGS:
            if value is not None:
                raise HeaderToolError(path, line, f"'{key}' takes no value")
            flags += PROPERTY_FLAGS[lower]
            metadata.update(PROPERTY_IMPLIED_METADATA.get(lower, {}))
        else:
            raise HeaderToolError(path, line, f"unknown or unsupported UPROPERTY specifier '{key}'")
    return _unique(flags), metadata


def class_specifiers(path, specifiers):
    """Returns (CLASS flag names, cleared flag names, config name, metadata)."""
    flags, cleared, metadata = [], [], {}
    config_name = ""
    for key, value, line in specifiers:
        lower = key.lower()
        if lower == "meta":
            _merge_meta(path, metadata, key, value, line)
        elif lower == "config":
            if not isinstance(value, str) or not value:
                raise HeaderToolError(path, line, "config needs a name, as config=Editor")
            config_name = value
            flags.append("CLASS_Config")
        elif lower in CLASS_FLAGS:
            if value is not None:
                raise HeaderToolError(path, line, f"'{key}' takes no value")
            flags += CLASS_FLAGS[lower]
        elif lower in CLASS_CLEARED_FLAGS:
            cleared += CLASS_CLEARED_FLAGS[lower]
        elif lower in CLASS_METADATA:
            meta_key, meta_value = CLASS_METADATA[lower]
            metadata[meta_key] = meta_value
        elif lower in CLASS_LIST_METADATA:
            if value is None:
                raise HeaderToolError(path, line, f"'{key}' needs a value")
            metadata[CLASS_LIST_METADATA[lower]] = _as_text(value)
        else:
            raise HeaderToolError(path, line, f"unknown or unsupported UCLASS specifier '{key}'")
    return _unique(flags), _unique(cleared), config_name, metadata


def struct_specifiers(path, specifiers):
    metadata = {}
    for key, value, line in specifiers:
        lower = key.lower()
        if lower == "meta":
            _merge_meta(path, metadata, key, value, line)
        elif lower in STRUCT_METADATA:
            meta_key, meta_value = STRUCT_METADATA[lower]
            metadata[meta_key] = meta_value
        else:
            raise HeaderToolError(path, line, f"unknown or unsupported USTRUCT specifier '{key}'")
    return metadata


def enum_specifiers(path, specifiers):
    flags, metadata = [], {}
    for key, value, line in specifiers:
        lower = key.lower()
        if lower == "meta":
            _merge_meta(path, metadata, key, value, line)
        elif lower in ENUM_FLAGS:
            flags += ENUM_FLAGS[lower]
        elif lower in ENUM_METADATA:
            meta_key, meta_value = ENUM_METADATA[lower]
            metadata[meta_key] = meta_value
        else:
            raise HeaderToolError(path, line, f"unknown or unsupported UENUM specifier '{key}'")
    return _unique(flags), metadata


def enumerator_metadata(path, specifiers):
    """UMETA(...) of one enumerator: every entry is metadata."""
    metadata = {}
    for key, value, line in specifiers:
        if isinstance(value, (list, dict)):
            raise HeaderToolError(path, line, f"UMETA entry '{key}' must be a single value")
        metadata[key] = "" if value is None else value
    return metadata


def _unique(items):
    seen = []
    for item in items:
        if item not in seen:
            seen.append(item)
    return seen
