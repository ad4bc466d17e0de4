/*
 * Runs the page stack of one scene: pages found under the page parent are registered by concrete
 * type, initialised in order, and then pushed and popped on a stack whose back is the current
 * page. A move changes the stack first, then calls the page hooks, then awaits their tasks in
 * transitionPage, so a hook already sees the new current page. During that wait isInTransition
 * keeps the back key quiet. Moves between scenes go to PageManager, which also supplies the
 * parameter that Awake stores for the base page.
 */
#include "Runtime/PageService/PageController.h"

#include "Runtime/PageService/PageManager.h"
#include "Runtime/PageService/ScenePage.h"
#include "Runtime/Tween/KesTween.h"
#include "Runtime/Tween/TweenPool.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeName.h"
#include "engine/input/Input.h"
#include "engine/tasks/WhenAll.h"

#include <algorithm>
#include <stdexcept>

namespace KesUtil::PageService {

namespace {

using engine::Task;

std::string PageTypeName(const IPage& page) {
    return engine::TypeName(typeid(page));
}

} // namespace

// ---- Registrations and the stack ----

IPage* PageController::CurrentPage() const {
    // Null has two causes: an empty stack, or a top entry that yields no page, such as a null base
    // page. Code that pops therefore tests the stack's size, not this result.
    return pageStack.empty() ? nullptr : pageStack.back().get();
}

void PageController::Register(IPage* page) {
    if (!page) return;
    // The key is the object's dynamic type, so a second instance of the same class is refused,
    // while a derived class counts as a type of its own.
    const std::type_index type(typeid(*page));
    if (isRegistered(type)) throw std::runtime_error("[PageManager] " + PageTypeName(*page) + " is already registered");
    pages.push_back({type, engine::Ref<IPage>(page)});
}

void PageController::Unregister(IPage* page) {
    if (!page) return;
    const std::type_index type(typeid(*page));
    // Removal goes by type, not by address, and leaves the page stack untouched.
    std::erase_if(pages, [&](const Registration& entry) { return entry.type == type; });
}

void PageController::UnregisterAll() {
    pages.clear();
}

bool PageController::isRegistered(std::type_index type) const {
    return std::any_of(pages.begin(), pages.end(), [&](const Registration& entry) { return entry.type == type; });
}

IPage* PageController::registeredOrThrow(const std::type_info& type) const {
    const std::type_index key(type);
    for (const Registration& entry : pages) {
        if (entry.type != key) continue;
        // An entry whose reference yields no page is passed over, so it ends in the same exception
        // as a type that was never registered.
        if (IPage* page = entry.page.get()) return page;
    }
    throw std::runtime_error("[PageManager] " + engine::TypeName(type) + " is not resistered");
}

std::vector<IPage*> PageController::pagesInOrder() const {
    std::vector<IPage*> ordered;
    for (const Registration& entry : pages) {
        if (IPage* page = entry.page.get()) ordered.push_back(page);
    }
    // Stable, so equal orders keep their registration order: A, B, C with orders 2, 1, 2 come out
    // as B, A, C.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](IPage* a, IPage* b) { return a->InitializeOrder() < b->InitializeOrder(); });
    return ordered;
}

IPage* PageController::popPage() {
    // Read before the pop, since CurrentPage looks at the back. The stack must not be empty here;
    // callers ensure that with RequirePageBelow or their own size test.
    IPage* page = CurrentPage();
    pageStack.pop_back();
    return page;
}

void PageController::SetBasePage(IPage* page, std::any param) {
    if (!pageStack.empty()) throw std::runtime_error("[PageManager] already set base");
    // A parameter carried over from a scene move replaces the caller's, and is used once.
    if (sceneTransitionParameter.has_value()) {
        param = std::move(sceneTransitionParameter);
        sceneTransitionParameter.reset();
    }
    pageStack.push_back(engine::Ref<IPage>(page));
    if (page) page->OnOpenedPage(nullptr, std::move(param));
}

void PageController::ClearVariables() {
    // Only forgets the pages; DeinitializePage is not called on them.
    sceneTransitionParameter.reset();
    pages.clear();
    pageStack.clear();
}

void PageController::LogPage() const {
    engine::Debug::Log("[PageController] LogPage - start");
    for (auto entry = pageStack.rbegin(); entry != pageStack.rend(); ++entry) {
        if (const IPage* page = entry->get()) engine::Debug::Log(PageTypeName(*page));
    }
    engine::Debug::Log("[PageController] LogPage - finish");
}

// ---- Page moves ----

Task<void> PageController::enterAsync(const std::type_info& type, std::any param) {
    // Looked up before the stack changes, so an unregistered type fails the move with the stack as
    // it was.
    IPage* page = registeredOrThrow(type);
    IPage* current = CurrentPage();
    pageStack.push_back(engine::Ref<IPage>(page));
    Task<void> open = page->OnOpenedPage(current, std::move(param));
    // The covered page stays on the stack and gets no OnClosedPage, hence no close task;
    // changeAsync is the move that tells it.
    co_await transitionPage(PageTransition::Sequance, std::nullopt, std::move(open));
}

Task<void> PageController::changeAsync(const std::type_info& type, bool popCurrent, PageTransition transition,
                                       std::any openParam, std::any closeParam) {
    IPage* page = registeredOrThrow(type);
    IPage* current = CurrentPage();
    // With A, B on the stack, a change to C gives A, C when popping and A, B, C when not; B's
    // OnClosedPage is called either way.
    if (popCurrent && !pageStack.empty()) pageStack.pop_back();
    pageStack.push_back(engine::Ref<IPage>(page));
    std::optional<Task<void>> close;
    if (current) close = current->OnClosedPage(page, std::move(closeParam));
    // Both hooks are called before anything is awaited; the transition decides how their tasks are
    // waited for, not when the hooks are called.
    Task<void> open = page->OnOpenedPage(current, std::move(openParam));
    co_await transitionPage(transition, std::move(close), std::move(open));
}

namespace {

// The moves that leave the current page need one below it.
void RequirePageBelow(std::size_t count, const char* move) {
    // A count of 1 is refused as well, because popping the last page would leave no current page.
    if (count < 2)
        throw std::logic_error(std::string("[PageController] ") + move + " needs a page below the current one");
}

} // namespace

Task<void> PageController::CloseAsync(std::any closeParam) {
    RequirePageBelow(pageStack.size(), "CloseAsync");
    IPage* closed = popPage();
    std::optional<Task<void>> close;
    if (closed) close = closed->OnClosedPage(CurrentPage(), std::move(closeParam));
    // The uncovered page becomes current without OnOpenedPage; BackAsync is the variant that calls
    // it.
    co_await transitionPage(PageTransition::Sequance, std::move(close), std::nullopt);
}

Task<void> PageController::BackAsync(PageTransition transition, std::any openParam, std::any closeParam) {
    RequirePageBelow(pageStack.size(), "BackAsync");
    IPage* closed = popPage();
    IPage* top = CurrentPage();
    std::optional<Task<void>> close, open;
    if (closed) close = closed->OnClosedPage(top, std::move(closeParam));
    if (top) open = top->OnOpenedPage(closed, std::move(openParam));
    co_await transitionPage(transition, std::move(close), std::move(open));
}

Task<void> PageController::backToAsync(PageTest isTarget, PageTransition transition, std::any openParam,
                                       std::any closeParam) {
    RequirePageBelow(pageStack.size(), "BackToAsync");
    std::optional<Task<void>> close, open;
    while (true) {
        IPage* closed = popPage();
        IPage* top = CurrentPage();
        // The close tasks of the pages popped before the last one run on unawaited.
        close.reset();
        // The parameter is copied, not moved, because each further page popped by the loop needs
        // it too.
        if (closed) close = closed->OnClosedPage(top, closeParam);
        // With A, B, C, D on the stack and B as target, D closes towards C, C closes towards B,
        // and B opens from C.
        if (top && isTarget(top)) {
            open = top->OnOpenedPage(closed, std::move(openParam));
            break;
        }
        // The bottom page has just been tested and is not the target. It stays as the current page
        // without OnOpenedPage, the popped pages are not restored, and the last close task is
        // still awaited below.
        if (pageStack.size() <= 1) {
            engine::Debug::LogError("[PageManager] BackToAsync is Fail");
            break;
        }
    }
    co_await transitionPage(transition, std::move(close), std::move(open));
}

Task<void> PageController::transitionPage(PageTransition transition, std::optional<Task<void>> closeTask,
                                          std::optional<Task<void>> openTask) {
    // Cleared however the transition ends: done, failed, or released with a page task that can no
    // longer finish. The controller may be gone by then.
    struct InTransition {
        engine::Ref<PageController> controller;
        explicit InTransition(PageController* owner) : controller(owner) { owner->isInTransition = true; }
        ~InTransition() {
            if (PageController* owner = controller.get()) owner->isInTransition = false;
        }
    } inTransition(this);
    if (transition == PageTransition::Spawn) {
        std::vector<Task<void>> both;
        // Either task may be absent, so only those present are collected.
        for (std::optional<Task<void>>* task : {&closeTask, &openTask}) {
            if (*task) both.push_back(**task);
        }
        co_await engine::WhenAll(std::move(both));
    } else {
        // A task that has finished already is not waited for; its failure still fails the move.
        if (closeTask) co_await *closeTask;
        // Not reached when the close task fails, since its exception leaves this coroutine first.
        if (openTask) co_await *openTask;
    }
}

Task<void> PageController::reopenFromSceneAsync(std::string leftScene, std::type_index lastPageType,
                                                std::any openParam) {
    IPage* page = CurrentPage();
    if (!page) co_return;
    // Lives in this coroutine's frame, and awaiting the opening keeps it alive while the page uses
    // the pointer. It is gone once this coroutine ends.
    ScenePage from(std::move(leftScene), lastPageType);
    co_await page->OnOpenedPage(&from, std::move(openParam));
}

// ---- Scene moves ----

Task<engine::AsyncOperation*> PageController::SceneEnterAsync(const std::string& sceneName, std::any openParam) {
    return PageManager::Instance()->SceneEnterAsync(sceneName, std::move(openParam));
}

Task<engine::AsyncOperation*> PageController::SceneReplaceAsync(const std::string& sceneName, std::any param) {
    return PageManager::Instance()->SceneReplaceAsync(sceneName, std::move(param));
}

Task<void> PageController::SceneBackAsync(std::any openParam, std::any closeParam) {
    return PageManager::Instance()->SceneBackAsync(std::move(openParam), std::move(closeParam));
}

// ---- Life cycle ----

void PageController::Awake() {
    sceneName = gameObject()->scene().name();
    Tween::TweenPool* pool = GetComponent<Tween::TweenPool>();
    if (!pool) pool = gameObject()->AddComponent<Tween::TweenPool>();
    tweenPool = engine::Ref<Tween::TweenPool>(pool);
    Tween::KesTween::SetDefaultPool(pool);
    PageManager* manager = PageManager::Instance();
    // Taken before initialize, so that a SetBasePage call made while the pages initialise already
    // finds it.
    sceneTransitionParameter = manager->PopSceneTransitionParameter();
    manager->AddController(this);
    initialize();
}

void PageController::initialize() {
    if (engine::Transform* parent = pageParent.get()) {
        // The first page of a type wins.
        for (IPage* page : parent->gameObject()->GetComponentsInChildren<IPage>(true)) {
            const std::type_index type(typeid(*page));
            // Pages registered before this point win too; a duplicate found here is skipped, where
            // Register would throw.
            if (!isRegistered(type)) pages.push_back({type, engine::Ref<IPage>(page)});
        }
    }
    for (IPage* page : pagesInOrder()) {
        // Set first so that InitializePage can already use the controller.
        page->SetPageController(this);
        page->InitializePage();
    }
}

void PageController::OnEnable() {
    // Another controller may have made its own pool the default since Awake; enabling this one
    // takes the default back.
    if (Tween::TweenPool* pool = tweenPool.get()) Tween::KesTween::SetDefaultPool(pool);
}

void PageController::Start() {
    engine::SceneManager::SetActiveScene(gameObject()->scene());
}

void PageController::Update() {
    // A key release during a transition is dropped, not kept for later.
    if (isInTransition || !activeBackKey || !engine::Input::GetKeyUp(engine::KeyCode::Escape)) return;
    // Each frame's press starts its own task; a long one does not hold back the next press.
    if (IPage* page = CurrentPage()) page->OnClickBackButton();
}

void PageController::deinitialize() {
    // Makes a repeated call harmless: the pages are deinitialised once.
    if (isDeinitialize) return;
    isDeinitialize = true;
    if (Tween::TweenPool* pool = tweenPool.get()) {
        pool->CancelAll();
        // The default is cleared only while it is still this pool, so another controller's pool
        // stays in place.
        if (Tween::KesTween::IsCurrentDefaultPool(pool)) Tween::KesTween::SetDefaultPool(nullptr);
    }
    // The same order as the initialisation.
    for (IPage* page : pagesInOrder())
        page->DeinitializePage();
    // Cleared last, because pagesInOrder reads this list.
    pages.clear();
    pageStack.clear();
}

} // namespace KesUtil::PageService
