#pragma once

#include "engine/core/Ref.h"
#include "network/NetWorkOverlay.h"
#include "ui/SimpleUI.h"

#include <string>

class NetWorkManager;

// The network overlay: the one screen that keeps the request queue moving, found or made once and
// kept across every scene. Every frame it pumps the queue; while requests are pending it shows the
// loading element, and after 5 s of scaled frame time with the queue busy the slow-connection
// element too, both hidden once the queue is idle. It carries a line with the measured frame rate
// and the app version, hosts the back-off routines of retried requests, shows the notice of a
// request that failed for good or of server maintenance, and at quit shuts the HTTP client down.
//
// Scene elements: uiObjs[0] the loading element, uiObjs[1] the slow-connection element, uiObjs[2]
// the frame-rate line's object (textBoxes[0]), which gives way to the notice; uiObjs[3] the notice,
// with its message in textBoxes[1] and its close button "NoticeBtn" (btns[0]). The slow element's
// text and the button's caption are textBoxes[2] and [3]. An overlay made by code has none of them.
class NetWorkPopup : public SimpleUI, public NetWorkOverlay {
public:
    static constexpr const char* ObjectName = "NetWorkPopup";
    static constexpr float SlowSeconds = 5.0f;

    NetWorkManager* netWorkManager = nullptr;
    bool isGame = false;
    float delay = 0.0f;
    bool firstTime = false;
    float lastUpdate = 0.0f;
    int frames = 0;
    float updateInterval = 0.25f;
    int requiredFrames = 10;
    std::string version;
    float fps = 0.0f;

    // The one overlay: the live one, else one found in the loaded scenes, else a new scene object
    // "NetWorkPopup" carrying it.
    static NetWorkPopup& Instance();

    void StartNetWorkLoding() override;
    void EndNetWorkLoding() override;
    void NetWorkErrorMessage() override;
    void NetWorkServerMaintenanceMessage() override;
    engine::RoutineHandle StartNetWorkRoutine(engine::Routine routine) override;

    void ButtonFuntion(const std::string& btnname, const std::string& tagname) override;
    void SetLanguage() override;
    void StartUp() override;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    enum class Notice { None, NetworkError, Maintenance };

    void ShowNotice(Notice kind);
    void SetShown(std::size_t element, bool shown) const;
    void MeasureFrameRate();
    // The request manager forgets the overlay, which forgets the manager.
    void Unbind();

    Notice notice = Notice::None;
    static inline engine::Ref<NetWorkPopup> instance;
};
