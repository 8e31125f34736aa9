#!/usr/bin/env bash
# Sets up a CUPS queue that prints into PDF files, for the end-to-end print test (tests/baski):
# starts cupsd when it is not running, creates the queue LokumixPDF on the cups-pdf backend (or
# puts it back as it should be) and prints on stdout the folder the queue writes its PDF files into.
# Needs root; runs itself through sudo otherwise. Every wait is bounded.
#
# The queue has its own cups-pdf configuration (/etc/cups/cups-pdf-lokumix.conf, picked by the
# device URI cups-pdf:/lokumix), so the machine's other cups-pdf queues keep theirs. Jobs are
# printed at 100 %: the queue's defaults are print-scaling=none and fit-to-page off, so that no
# filter shrinks a page to the printable area on its own; a shrunk sheet would fail the test.
set -euo pipefail

queue=LokumixPDF
outdir=/var/spool/cups-pdf/lokumix
conf=/etc/cups/cups-pdf-lokumix.conf
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd

if [ "$(id -u)" -ne 0 ]; then
    exec sudo -n -- "$0" "$@"
fi

for tool in cupsd lpadmin lpstat cupsenable cupsaccept cancel; do
    command -v "$tool" >/dev/null || { echo "cups-pdf.sh: $tool missing (scripts/deps.sh test)" >&2; exit 1; }
done
[ -x /usr/lib/cups/backend/cups-pdf ] || { echo "cups-pdf.sh: the cups-pdf backend is missing" >&2; exit 1; }
[ -r "$ppd" ] || { echo "cups-pdf.sh: $ppd missing" >&2; exit 1; }

# The folder is open to every user (sticky, like /tmp): cups-pdf writes each file as the job's
# owner with mode 0600, so a test run by a non-root user reads, and removes, its own output.
mkdir -p "$outdir"
chmod 1777 "$outdir"
# (No comment lines in this file: cups-pdf took words of one into the output file names.)
cat >"$conf.new" <<EOF
Out $outdir
AnonDirName $outdir
Label 1
Grp lpadmin
DecodeHexStrings 1
EOF
mv "$conf.new" "$conf"

# The scheduler: started in the background when it does not answer, then waited for (at most 20 s).
running() { lpstat -r 2>/dev/null | grep -q "is running"; }
if ! running; then
    cupsd
    for _ in $(seq 1 40); do
        running && break
        sleep 0.5
    done
    running || { echo "cups-pdf.sh: cupsd does not answer" >&2; exit 1; }
fi

# lpadmin, quiet unless it fails (it warns on every call that PPD drivers are deprecated; cups-pdf
# comes with a PPD only).
admin() {
    local out
    if ! out=$(lpadmin "$@" 2>&1); then
        echo "$out" >&2
        return 1
    fi
}
# Created, or put back as it should be when it exists: the same commands either way.
admin -p "$queue" -E -v cups-pdf:/lokumix -P "$ppd" -D "Lokumix PDF (test)"
admin -p "$queue" -o PageSize=A4 -o print-scaling-default=none -o fit-to-page-default=false \
    -o printer-is-shared=false
# Jobs left over from an interrupted run would hold up the test, which waits for an idle queue.
cancel -a "$queue" 2>/dev/null || true
cupsenable "$queue"
cupsaccept "$queue"
lpstat -p "$queue" 2>/dev/null | grep -q "enabled" || { echo "cups-pdf.sh: $queue is not enabled" >&2; exit 1; }

# Queues that cannot print, for the tests of what the user is told: LokumixDurmus is stopped (it
# takes jobs and holds them), LokumixRet turns jobs away, and LokumixHata sends every job to a
# backend that fails, and aborts the job then.
backend=/usr/lib/cups/backend/lokumixhata
cat >"$backend.new" <<'EOF2'
#!/bin/sh
# Test backend: lists itself, and fails every job.
if [ $# -eq 0 ]; then
    echo 'direct lokumixhata "Unknown" "Lokumix failing backend (test)"'
    exit 0
fi
echo "ERROR: this test backend fails every job" >&2
exit 1
EOF2
chmod 0755 "$backend.new"
mv "$backend.new" "$backend"
for q in LokumixDurmus LokumixRet; do
    admin -p "$q" -E -v cups-pdf:/lokumix -P "$ppd" -D "Lokumix PDF ($q, test)"
    admin -p "$q" -o PageSize=A4 -o printer-is-shared=false
    cancel -a "$q" 2>/dev/null || true
done
admin -p LokumixHata -E -v lokumixhata:/ -P "$ppd" -D "Lokumix failing backend (test)"
admin -p LokumixHata -o PageSize=A4 -o printer-is-shared=false -o printer-error-policy=abort-job
cancel -a LokumixHata 2>/dev/null || true
cupsenable LokumixHata LokumixRet
cupsaccept LokumixHata LokumixDurmus
cupsdisable LokumixDurmus
cupsreject LokumixRet

echo "$outdir"
