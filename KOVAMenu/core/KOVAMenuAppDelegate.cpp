/*
 * Chains delegates through one file-wide pointer: making one puts it in front, destroying the
 * front one brings back its predecessor, and the system object lives and dies with its delegate.
 */
#include "core/KOVAMenuAppDelegate.h"

namespace {
KOVAMenuAppDelegate* g_shared = nullptr;
}

KOVAMenuAppDelegate::KOVAMenuAppDelegate() : m_previous(g_shared) { g_shared = this; }

KOVAMenuAppDelegate::~KOVAMenuAppDelegate()
{
    if (g_shared == this)
        g_shared = m_previous;
}

KOVAMenuAppDelegate* KOVAMenuAppDelegate::shared() { return g_shared; }

KOVASystem* KOVAMenuAppDelegate::createSystem()
{
    m_kvSystem = std::make_unique<KOVASystem>();
    return m_kvSystem.get();
}

void KOVAMenuAppDelegate::setKvSystem(std::unique_ptr<KOVASystem> system) { m_kvSystem = std::move(system); }
