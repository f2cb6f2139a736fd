# Makes the page's two outputs from index.html: the folder's copy, which links its style and
# scripts, and velqor.html, which holds them all, and the WebAssembly packed in a data block
# after them.
# -DSOURCE (web/), -DLOGO, -DTABLE (form's table as JSON), -DPROGRAM (velqor.js), -DPACKED (the
# WebAssembly, gzip in base64), -DFOLDER, -DSINGLE.
file(READ ${SOURCE}/index.html page)
file(READ ${SOURCE}/page.css style)
file(READ ${SOURCE}/history.js history)
file(READ ${SOURCE}/statement.js statement)
file(READ ${SOURCE}/page.js script)
file(READ ${PROGRAM} program)
file(READ ${PACKED} packed)
file(READ ${LOGO} logo)
file(READ ${TABLE} table)
set(table "window.velqorTable = ${table};\n")
# The picture is drawn inline, in both outputs; its XML declaration has no place in HTML.
string(REGEX REPLACE "<\\?xml[^>]*\\?>[\r\n]*" "" logo "${logo}")

set(logo_marker "<!-- logo -->")
set(style_marker "<link rel=\"stylesheet\" href=\"page.css\">")
set(scripts_marker
    "<script src=\"table.js\"></script>\n<script src=\"history.js\"></script>\n<script src=\"statement.js\"></script>\n<script src=\"page.js\"></script>\n<script src=\"velqor.js\"></script>")
foreach(marker IN ITEMS logo_marker style_marker scripts_marker)
    string(FIND "${page}" "${${marker}}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "index.html has lost its place for ${marker}: ${${marker}}")
    endif()
endforeach()
string(REPLACE "${logo_marker}" "${logo}" page "${page}")

file(WRITE ${FOLDER}/index.html "${page}")
file(WRITE ${FOLDER}/table.js "${table}")
file(COPY ${SOURCE}/page.css ${SOURCE}/history.js ${SOURCE}/statement.js ${SOURCE}/page.js
     DESTINATION ${FOLDER})

# A script's text may not hold "</script" inside an inline script element.
foreach(text IN ITEMS program script history statement table)
    string(FIND "${${text}}" "</script" at)
    if(NOT at EQUAL -1)
        message(FATAL_ERROR "${text} holds </script and cannot be inlined")
    endif()
endforeach()
string(REPLACE "${style_marker}" "<style>\n${style}</style>" page "${page}")
string(REPLACE "${scripts_marker}"
       "<script>\n${table}</script>\n<script>\n${history}</script>\n<script>\n${statement}</script>\n<script>\n${script}</script>\n<script>\n${program}</script>\n<script type=\"application/octet-stream\" id=\"velqor-wasm\">${packed}</script>"
       page "${page}")
file(WRITE ${SINGLE}.part "${page}")
file(RENAME ${SINGLE}.part ${SINGLE})
