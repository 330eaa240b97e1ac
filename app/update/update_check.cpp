/*
 * Fetches the update manifest and, when it names an enabled version other than this program's,
 * offers the update before destroying the checker.
 */
#include "app/update/update_check.h"

#include "app/update/update_checker.h"
#include "program_version.h"

const char ManifestAddress[] = LZ_MANIFEST_ADDRESS;

void RunUpdateCheck() {
    UpdateChecker* checker = NewUpdateChecker();
    if (checker->ops->Fetch(checker, ManifestAddress) && checker->ops->IsUpdateAvailable(checker, LZ_VERSION_TEXT))
        checker->ops->PromptAndUpdate(checker);
    checker->ops->destroy(checker);
}
