#pragma once

#include "Runtime/PageService/IPage.h"

#include <string>
#include <typeindex>
#include <typeinfo>

namespace KesUtil::PageService {

// A marker handed to a page in place of a page of another scene: the scene's name and the type of
// its current page. Pages read only these two; every page operation of the marker raises
// std::logic_error.
class ScenePage : public IPage {
public:
    ScenePage(std::string name, std::type_index lastPageType)
        : SceneName(std::move(name)), LastPageType(lastPageType) {}

    std::string SceneName;
    // typeid(void) when that scene had no page.
    std::type_index LastPageType;

    int InitializeOrder() const override;
    class PageController* PageController() const override;
    void SetPageController(class PageController* controller) override;
    void InitializePage() override;
    void DeinitializePage() override;
    engine::Task<void> OnOpenedPage(IPage* fromPage, std::any param) override;
    engine::Task<void> OnClosedPage(IPage* fromUI, std::any param) override;
    engine::Task<void> OnClickBackButton() override;
};

} // namespace KesUtil::PageService
