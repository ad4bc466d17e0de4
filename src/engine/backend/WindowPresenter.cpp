#include "engine/backend/WindowPresenter.h"

#include "engine/backend/SdlBackend.h"

namespace engine {

void WindowPresenter::OnRender() {
    if (backend) backend->Present();
}

} // namespace engine
