// The run parameters the publisher's analytics client puts on every event it sends.
#pragma once

enum class AnalyticParameters {
    PellarQuillVersion = 0,
    SegmentationUuid = 1,
    AbTestUuid = 2,
    AbTestCohortUuid = 3,
    EditorIdfa = 4,
    AbTestVersionUuid = 5,
    AppBundleId = 6,
    AppVersion = 7,
    Mediation = 8,
    InstallStore = 9,
    FirstAppLaunchDate = 10
};
