using UnrealBuildTool;

public class ZEVWeftaEditor : ModuleRules
{
	public ZEVWeftaEditor(ReadOnlyTargetRules Target) : base(Target)
	{
		PCHUsage = PCHUsageMode.UseExplicitOrSharedPCHs;

		PublicDependencyModuleNames.AddRange(new string[]
		{
			"Core",
			"CoreUObject",
			"Engine",
			// The message types of the link come through the transport core's headers.
			"ZEVWeftaCore",
			"ZEVWeftaRuntime",
		});

		PrivateDependencyModuleNames.AddRange(new string[]
		{
			"Projects",
			"InputCore",
			"Slate",
			"SlateCore",
			"ApplicationCore",
			"RenderCore",
			"RHI",
			"DeveloperSettings",
			"Analytics",

			// Editor framework and UI.
			"UnrealEd",
			"EditorFramework",
			"EditorStyle",
			"ToolMenus",
			"LevelEditor",
			"MainFrame",
			"Documentation",
			"PinnedCommandList",
			"PropertyEditor",
			"AdvancedPreviewScene",
			"ContentBrowser",
			"AssetTools",
			"AssetRegistry",
			"MaterialEditor",

			// Animation editor.
			"AnimationEditor",
			"Persona",
			"AnimationDataController",

			// Mesh building.
			"MeshDescription",
			"StaticMeshDescription",
			"SkeletalMeshDescription",
			"MeshConversion",
			"GeometryCore",
			"GeometryFramework",
			"TextureUtilitiesCommon",

			// Modules of the engine plug-ins the descriptor enables.
			"HairStrandsCore",
			"HairStrandsEditor",
			"GeometryCache",
			"ProceduralMeshComponent",
			"EditorScriptingUtilities",
		});

		// The Substance material bridge links against the Substance plug-in, which may be absent:
		// it is loaded by name, only when that plug-in is installed and enabled.
		DynamicallyLoadedModuleNames.Add("ZEVWeftaMisc");
	}
}
