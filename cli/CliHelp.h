// The text of quorvane-cli --help.
#pragma once

const char* CliHelpText();
