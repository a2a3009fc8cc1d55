# Makes the single page: index.html with page.js and the program's script (its
# wasm embedded) written into it, so that one file holds everything.
# cmake -DPAGE=... -DPAGE_SCRIPT=... -DPROGRAM_SCRIPT=... -DOUTPUT=... -P inline_page.cmake
file(READ ${PAGE} page)
file(READ ${PAGE_SCRIPT} page_script)
file(READ ${PROGRAM_SCRIPT} program_script)

# Inside a script element the text "</script" would end it early.
foreach(script page_script program_script)
  string(REPLACE "</script" "<\\/script" ${script} "${${script}}")
endforeach()

set(page_tag "<script src=\"page.js\"></script>")
set(program_tag "<script src=\"zorvatika.js\"></script>")
foreach(tag page_tag program_tag)
  string(FIND "${page}" "${${tag}}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${PAGE} has no ${${tag}}")
  endif()
endforeach()
string(REPLACE "${page_tag}" "<script>\n${page_script}</script>" page "${page}")
string(REPLACE "${program_tag}" "<script>\n${program_script}</script>" page "${page}")
file(WRITE ${OUTPUT} "${page}")
