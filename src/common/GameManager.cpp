#include "common/GameManager.h"

// Only a GameManager that is alone survives; two created together both count two and both go.
void GameManager::Awake() {
    if (engine::FindObjectsOfType<GameManager>().size() == 1) {
        engine::DontDestroyOnLoad(gameObject());
    } else {
        engine::Destroy(gameObject());
    }
}
