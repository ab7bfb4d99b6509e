/*
 * Gathers handles to the bone elements when the component is created.
 */
#include "Scripts/RagdollView.hpp"

#include "Scripts/RagdollElement.hpp"
#include "engine/core/SceneObject.hpp"

void RagdollView::onCreate() {
    // Starting from an empty list keeps a repeated call from adding duplicates.
    ragdollElement.clear();
    if (engine::SceneObject* root = ragdollRoot.get())
        for (RagdollElement* element : root->getComponentsInChildren<RagdollElement>())
            ragdollElement.emplace_back(element);
}

void RagdollView::CreateRagdoll() {}

void RagdollView::DestroyRagdoll() {}
