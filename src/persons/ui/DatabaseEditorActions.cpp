#include "persons/ui/DatabaseEditorActions.h"

#include <map>

namespace {
std::map<DatabaseEditorAction, DatabaseEditorRun>& Actions()
{
    static std::map<DatabaseEditorAction, DatabaseEditorRun> actions;
    return actions;
}
}  // namespace

void SetDatabaseEditorAction(DatabaseEditorAction which, DatabaseEditorRun run) { Actions()[which] = std::move(run); }

const DatabaseEditorRun& DatabaseEditorActionOf(DatabaseEditorAction which) { return Actions()[which]; }
