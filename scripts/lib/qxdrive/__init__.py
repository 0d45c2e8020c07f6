"""Drives real installers under the build's Wine: start, look, click, read
back what they left on the system. Used by the end-to-end tests, the demo
and the install benchmark; standard library only."""
