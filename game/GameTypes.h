#pragma once

// One registration function per subsystem; registerGameTypes calls them all.
void registerStateTypes();
void registerFrontendTypes();
void registerCombatTypes();
void registerOpponentTypes();
void registerWorldTypes();
void registerRescueTypes();
void registerAdsTypes();
void registerGameTypes();
