#pragma once
// Working copies: every import copies its source into the temporary folder and loads the copy,
// so a picture can be reloaded after its source has moved.
#include <QDateTime>
#include <QString>
#include <atomic>
#include <memory>

class QTemporaryDir;

namespace lokumix {

// The extension of a file name: from the last dot after the last '/', dot included, letter case
// kept; empty when there is none ("a/b.c/d" has none, "x.tar.GZ" gives ".GZ").
QString uzanti(const QString& yol);

// klasor + "/" + the time stamp yyyyMMddHHmmss + the source's extension. When that name is taken
// (two imports within one second), "-1", "-2", ... goes before the extension, so every import
// gets a copy of its own source.
QString calismaKopyasiAdi(const QString& klasor, const QDateTime& an, const QString& kaynak);

// Copies kaynak to hedef. Never overwrites: false when hedef exists, or on any other failure
// (then nothing is left behind at hedef). Only a regular file (links followed) of 1 byte up to
// AZAMI_RESIM_DOSYASI is copied: a pipe, a device, a folder, an empty or a huge file is refused at
// once, before anything is read or written. The copy stops, failing, when *iptal turns true.
bool calismaKopyasiYap(const QString& kaynak, const QString& hedef, const std::atomic<bool>* iptal = nullptr);

// This run's private folder for working copies inside klasor (the system's temporary folder):
// lokumix-XXXXXX, owner only, holding a mark that names this process, so that a later run can tell
// a folder left behind by a killed run from one still in use. Not valid when it could not be made.
std::unique_ptr<QTemporaryDir> calismaKlasoruAc(const QString& klasor);

// Removes from klasor the working folders that earlier runs left behind when they were killed:
// only folders named lokumix-*, owned by this user, bearing our mark, whose process is no longer
// running. Folders of running programs, of other users and anything unmarked stay. How many went.
int eskiCalismaKlasorleriniSil(const QString& klasor);

} // namespace lokumix
