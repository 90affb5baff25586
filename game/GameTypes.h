#pragma once

// One registration function per subsystem; registerGameTypes calls them all, in any order: a
// type may name another that comes later (Registry::finish links them once all are in).
void registerStateTypes();
void registerFrontendTypes();
void registerCombatTypes();
void registerOpponentTypes();
void registerWorldTypes();
void registerRescueTypes();
void registerAdsTypes();
void registerGameTypes();
