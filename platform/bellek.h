#pragma once

namespace lokumix {

// Keeps large freed blocks (text pictures of tens of megabytes are made again on every keystroke)
// in the process instead of handing them back to the system, so the next one reuses pages that are
// already mapped rather than faulting in fresh ones. The program calls it once at start.
void bellekAyarla();

} // namespace lokumix
