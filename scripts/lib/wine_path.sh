# Wine maps the Unix root to drive Z:; prints PATH as a Windows program sees it.
windows_path() { # PATH
    printf 'Z:%s' "${1//\//\\}"
}
