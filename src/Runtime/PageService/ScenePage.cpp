/*
 * Gives the marker's page operations one shared body that throws, so using it as a real page fails
 * at the call.
 */
#include "Runtime/PageService/ScenePage.h"

#include <stdexcept>

namespace KesUtil::PageService {

namespace {

// Because this is noreturn, the members with a return type need no return statement.
[[noreturn]] void NotImplemented() {
    throw std::logic_error("The method or operation is not implemented.");
}

} // namespace

int ScenePage::InitializeOrder() const {
    NotImplemented();
}

PageController* ScenePage::PageController() const {
    NotImplemented();
}

void ScenePage::SetPageController(class PageController*) {
    NotImplemented();
}

void ScenePage::InitializePage() {
    NotImplemented();
}

void ScenePage::DeinitializePage() {
    NotImplemented();
}

// Without co_await or co_return this is a plain function, so it throws when called, not when the
// task is awaited.
engine::Task<void> ScenePage::OnOpenedPage(IPage*, std::any) {
    NotImplemented();
}

engine::Task<void> ScenePage::OnClosedPage(IPage*, std::any) {
    NotImplemented();
}

engine::Task<void> ScenePage::OnClickBackButton() {
    NotImplemented();
}

} // namespace KesUtil::PageService
