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

// The folder of /D= and the cleared options into the host, after its
// window was created. False when the folder cannot be held in code page
// 936, which the installer's file calls use: the folder is then refused.
bool ApplyCommandLine(const InstallerCommandLine& commandLine, UI_HomePage& host);
