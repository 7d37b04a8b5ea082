# SPDX-License-Identifier: GPL-3.0-or-later
# Turns a UTF-8 text with LF lines into Windows-1250 with CR LF lines, the
# form of the program's text files.
#   cmake -DINPUT=<utf-8 file> -DOUTPUT=<file> -P windows_text.cmake
# Fails on a character that Windows-1250 cannot hold, rather than dropping it.
execute_process(
    COMMAND iconv -f UTF-8 -t WINDOWS-1250 "${INPUT}"
    OUTPUT_VARIABLE text
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${INPUT} does not fit Windows-1250")
endif()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
# A temporary file renamed into place: a reader never sees half a file.
file(WRITE "${OUTPUT}.tmp" "${text}")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
