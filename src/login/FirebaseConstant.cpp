/*
 * Registers each configuration variable as a column under its remote key, so that a value can be
 * written by key and read through the typed member. Only "ab_group" differs from its member's
 * name.
 */
#include "login/FirebaseConstant.h"

FirebaseConstant::FirebaseConstant() {
    AddManagedColumn("ab_group", ABGroup);
    AddManagedColumn("MinSupportedVersion", MinSupportedVersion);
    AddManagedColumn("ShouldDownSound", ShouldDownSound);
    AddManagedColumn("ShouldTutorialFirst", ShouldTutorialFirst);
    AddManagedColumn("ShowContentUnlock", ShowContentUnlock);
    AddManagedColumn("ShowResetOnLogin", ShowResetOnLogin);
    AddManagedColumn("ShowPreviewVersion", ShowPreviewVersion);
    AddManagedColumn("ShowSoftTestVersion", ShowSoftTestVersion);
}
