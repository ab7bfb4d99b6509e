# Written by tools/unity-groups: the test sources compiled together, a group at a time.
# A source in no group compiles on its own.
set_source_files_properties(
  app/AppTest.cpp
  app/HumanModelTest.cpp
  app/LayoutTest.cpp
  app/LongPlayTest.cpp
  app/MapViewerTest.cpp
  app/ScriptRunnerTest.cpp
  app/ScriptTest.cpp
  app/ScriptWindowRenderTest.cpp
  PROPERTIES UNITY_GROUP tests_0)
set_source_files_properties(
  app/AttemptBatchTest.cpp
  app/ShowcaseRenderTest.cpp
  app/ShowcaseTest.cpp
  app/TraceWriterTest.cpp
  app/WorldsSideBySideTest.cpp
  PROPERTIES UNITY_GROUP tests_1)
set_source_files_properties(
  engine/SandboxViewCanvasTest.cpp
  engine/anim/AnimatorTest.cpp
  engine/anim/EasingTest.cpp
  engine/audio/ClipLibraryTest.cpp
  engine/audio/WavReaderTest.cpp
  engine/backend/headless/HeadlessBackendTest.cpp
  engine/backend/sdl/FramePacerTest.cpp
  engine/backend/sdl/ImageTest.cpp
  PROPERTIES UNITY_GROUP tests_2)
set_source_files_properties(
  engine/anim/SequenceTest.cpp
  engine/backend/sdl/MixerCoreTest.cpp
  engine/backend/sdl/NetworkRoutesTest.cpp
  engine/backend/sdl/QuadBatchTest.cpp
  engine/backend/sdl/SdlEventTranslatorTest.cpp
  engine/core/RandomAndLogTest.cpp
  engine/core/TransformTest.cpp
  engine/core/WorldTest.cpp
  PROPERTIES UNITY_GROUP tests_3)
set_source_files_properties(
  engine/anim/TimelineTest.cpp
  engine/device/DeviceTest.cpp
  engine/input/InputKeyTest.cpp
  engine/io/ContentFolderTest.cpp
  engine/io/DataFolderTest.cpp
  engine/io/JsonRecordTest.cpp
  engine/io/PrefsStoreTest.cpp
  engine/physics/RigidBodyTest.cpp
  PROPERTIES UNITY_GROUP tests_4)
set_source_files_properties(
  engine/anim/TweenTest.cpp
  engine/io/ResourcesTest.cpp
  engine/render/GlassPanelTest.cpp
  engine/render/MaterialTest.cpp
  engine/render/PrimitivesTest.cpp
  engine/services/RemoteConfigValueTest.cpp
  engine/services/SandboxAdNetworkTest.cpp
  engine/services/SandboxAttributionTest.cpp
  PROPERTIES UNITY_GROUP tests_5)
set_source_files_properties(
  engine/audio/AudioSourceTest.cpp
  engine/physics/BoxOverlapTest.cpp
  engine/services/SandboxAnalyticsTest.cpp
  engine/services/ServicesTest.cpp
  engine/ui/CanvasTest.cpp
  engine/ui/RectTransformTest.cpp
  PROPERTIES UNITY_GROUP tests_6)
set_source_files_properties(
  engine/backend/sdl/DesktopAudioTest.cpp
  engine/backend/sdl/DesktopTest.cpp
  engine/backend/sdl/GlyphAtlasTest.cpp
  engine/backend/sdl/SceneDrawerTest.cpp
  engine/backend/sdl/SdlAudioDeviceTest.cpp
  engine/backend/sdl/SdlLoopTest.cpp
  engine/backend/sdl/SdlMixerTest.cpp
  engine/backend/sdl/SdlRendererTest.cpp
  PROPERTIES UNITY_GROUP tests_7)
set_source_files_properties(
  engine/backend/sdl/TextLayoutTest.cpp
  engine/backend/sdl/TtfFontTest.cpp
  engine/backend/sdl/UiDrawerDisplayTest.cpp
  PROPERTIES UNITY_GROUP tests_8)
set_source_files_properties(
  engine/core/DelayedCallTest.cpp
  engine/services/SandboxConsentTest.cpp
  PROPERTIES UNITY_GROUP tests_9)
set_source_files_properties(
  engine/core/LifecycleTest.cpp
  engine/services/SandboxMediationTest.cpp
  PROPERTIES UNITY_GROUP tests_10)
set_source_files_properties(
  engine/core/ReentrancyTest.cpp
  engine/services/SandboxRemoteConfigTest.cpp
  PROPERTIES UNITY_GROUP tests_11)
set_source_files_properties(
  game/Consent/UMPManagerTest.cpp
  game/OrvaneSDK/AdNetworkPaidEventTest.cpp
  game/OrvaneSDK/AppOpenAdManagerTest.cpp
  game/OrvaneSDK/CheckQCTest.cpp
  game/OrvaneSDK/FirebaseManagerAppOpenTest.cpp
  game/OrvaneSDK/FirebaseManagerFetchTest.cpp
  game/OrvaneSDK/Mediation/AdMobBannerTest.cpp
  game/OrvaneSDK/OV_DataTest.cpp
  PROPERTIES UNITY_GROUP tests_12)
set_source_files_properties(
  game/OrvaneSDK/FirebaseManagerTest.cpp
  game/OrvaneSDK/OV_SingletonTest.cpp
  game/OrvaneSDK/OV_UtilsTest.cpp
  game/OrvaneSDK/SDKManagerTest.cpp
  game/ProjectCore/Scripts/NativeAds/AdmobNativeTest.cpp
  game/ProjectCore/Scripts/NativeAds/NativeDisplayField/NativeAdDisplayFieldTest.cpp
  game/ProjectCore/Scripts/NativeAds/UINativeAdViewTest.cpp
  game/Scripts/DataAssets/DataAssetsTest.cpp
  PROPERTIES UNITY_GROUP tests_13)
set_source_files_properties(
  game/OrvaneSDK/Mediation/InterstitialsTest.cpp
  game/OrvaneSDK/Mediation/MediationManagerTest.cpp
  game/OrvaneSDK/Mediation/MrecTest.cpp
  game/OrvaneSDK/Mediation/RewardedTest.cpp
  game/Scripts/DataAssets/MapSOTest.cpp
  game/Scripts/DataAssets/SettingSOTest.cpp
  game/Scripts/DataAssets/ShopSOTest.cpp
  game/Scripts/DataAssets/UserSOTest.cpp
  PROPERTIES UNITY_GROUP tests_14)
set_source_files_properties(
  game/Scripts/Event/EventManagerTest.cpp
  game/Scripts/Event/EventSOTest.cpp
  game/Scripts/Map/CharacterOutlineFollowerTest.cpp
  game/Scripts/Map/EndPointObjectTest.cpp
  game/Scripts/Map/LevelBehaviorTest.cpp
  game/Scripts/Map/LossEffectsTest.cpp
  game/Scripts/Map/MapManagerTest.cpp
  game/Scripts/Map/Tutorial_ObstacleTest.cpp
  PROPERTIES UNITY_GROUP tests_15)
set_source_files_properties(
  game/Scripts/Map/WallObstacleTest.cpp
  game/Scripts/Map/WoodFitCueTest.cpp
  game/Scripts/Pooling/PoolManagerTest.cpp
  game/Scripts/Sound/SoundManagerTest.cpp
  game/Scripts/System/GameManagerTest.cpp
  game/Scripts/System/SaveChangeKillTest.cpp
  game/Scripts/System/SaveKillTest.cpp
  game/Scripts/System/SystemCheckTest.cpp
  PROPERTIES UNITY_GROUP tests_16)
set_source_files_properties(
  game/Scripts/RagdollTest.cpp
  game/Scripts/System/ExtensionsTest.cpp
  game/Scripts/UI/BonusUITest.cpp
  game/Scripts/UI/EscapeKeyControlTest.cpp
  game/Scripts/UI/GameSceneUITest.cpp
  game/Scripts/UI/HudRenderTest.cpp
  game/Scripts/UI/LoadingPanelTest.cpp
  game/Scripts/UI/LoseGameUITest.cpp
  PROPERTIES UNITY_GROUP tests_17)
set_source_files_properties(
  game/Scripts/System/SaveLoadTest.cpp
  game/Scripts/UI/NoInternetUITest.cpp
  game/Scripts/UI/NumberCounterTest.cpp
  game/Scripts/UI/PassObstacleUITest.cpp
  game/Scripts/UI/ScreenOpeningTest.cpp
  game/Scripts/UI/ScreensRenderTest.cpp
  game/Scripts/UI/SettingUITest.cpp
  game/Scripts/UI/ShopRenderTest.cpp
  PROPERTIES UNITY_GROUP tests_18)
set_source_files_properties(
  game/Scripts/UI/ShopUITest.cpp
  game/Scripts/UI/TutorialPanelTest.cpp
  game/Scripts/UI/UIManagerTest.cpp
  game/Scripts/UI/WinGameUITest.cpp
  game/Scripts/User/DragFrameOrderTest.cpp
  game/Scripts/User/InputControllerTest.cpp
  game/Scripts/User/PlayerControllerTest.cpp
  game/checker/ContentCheckerTest.cpp
  PROPERTIES UNITY_GROUP tests_19)
set_source_files_properties(
  game/content/ContentLibraryTest.cpp
  game/scenes/BootSceneStartupTest.cpp
  game/scenes/CharacterBuilderTest.cpp
  game/scenes/HudLayoutTest.cpp
  game/scenes/SceneryBuilderTest.cpp
  game/scenes/TrackBuilderTest.cpp
  PROPERTIES UNITY_GROUP tests_20)
