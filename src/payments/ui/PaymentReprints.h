#pragma once

// The journal prints recorded KP and KW slips and bulk transfer lists again; installed at start-up.
void InstallSlipAndBulkListReprints();
