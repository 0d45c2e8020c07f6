#pragma once

#include "config/installer_command_line.h"

class StartupProbes;
class UI_HomePage;

// The box that lists the accepted arguments, naming the one not understood;
// nothing in a silent run.
void RefuseCommandLine(const InstallerCommandLine& commandLine, StartupProbes& probes);

// The box saying that the install log cannot be written; nothing in a
// silent run.
void RefuseLogFile(const InstallerCommandLine& commandLine, StartupProbes& probes);

// A /D= folder that code page 936, which the installer's file calls use,
// cannot hold is a malformed argument: it becomes the bad one.
void RefuseUnusableFolder(InstallerCommandLine& commandLine);

// The folder of /D= and the cleared options into the host, after its
// window was created.
void ApplyCommandLine(const InstallerCommandLine& commandLine, UI_HomePage& host);
