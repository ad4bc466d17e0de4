#pragma once

namespace KesUtil::PageService {

// How a page move awaits its closing and opening page tasks.
enum class PageTransition : int {
    // The closing page's task, then the opening page's task.
    Sequance = 0,
    // Both together.
    Spawn = 1,
};

} // namespace KesUtil::PageService
