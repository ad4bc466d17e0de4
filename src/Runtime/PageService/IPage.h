#pragma once

#include "engine/tasks/Task.h"

#include <any>

namespace KesUtil::PageService {

class PageController;

// A page of a scene that uses the page service: a scene component found under its controller's
// page parent. The page tasks may run over several frames; the controller awaits them.
class IPage {
public:
    virtual ~IPage() = default;

    // The position in the controller's initialisation and de-initialisation order, ascending.
    virtual int InitializeOrder() const = 0;
    // The page's controller, set by the controller before it initialises the page.
    virtual class PageController* PageController() const = 0;
    virtual void SetPageController(class PageController* controller) = 0;
    virtual void InitializePage() = 0;
    virtual void DeinitializePage() = 0;
    // The page becomes current. `fromPage` is the page it was opened from: none for the base page, a
    // ScenePage naming the scene left when coming back from another scene.
    virtual engine::Task<void> OnOpenedPage(IPage* fromPage, std::any param) = 0;
    // The page is being closed or covered. `fromUI` is the page that becomes current: a ScenePage
    // naming the scene returned to when the page's own scene is closed.
    virtual engine::Task<void> OnClosedPage(IPage* fromUI, std::any param) = 0;
    // The back key was released while this page is current.
    virtual engine::Task<void> OnClickBackButton() = 0;
};

} // namespace KesUtil::PageService
